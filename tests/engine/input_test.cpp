// Touch and key dispatch: order, claims, swallowing, per-node pause.
#include <gtest/gtest.h>

#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A layer that records what reaches its handlers.
class Probe : public Layer {
public:
    static Probe* create(std::string name, std::string* log) {
        Probe* p = createInitialised<Probe>();
        p->name_ = std::move(name);
        p->log_ = log;
        p->listenForTouches();
        p->listenForKeys();
        return p;
    }
    bool onTouchBegan(Touch& t) override { return note("b", t), claims; }
    void onTouchMoved(Touch& t) override { note("m", t); }
    void onTouchEnded(Touch& t) override { note("e", t); }
    void onKeyReleased(int code) override { *log_ += name_ + "k" + std::to_string(code) + " "; }
    bool claims = true;

private:
    void note(const char* what, Touch& t) { *log_ += name_ + what + std::to_string(t.id) + " "; }
    std::string name_;
    std::string* log_ = nullptr;
};

class InputTest : public testing_support::EngineTest {
protected:
    Scene* scene = nullptr;
    std::string log;
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
    }
};

TEST_F(InputTest, TopmostFirstAndChildrenBeforeParent) {
    Probe* low = Probe::create("L", &log);
    Probe* high = Probe::create("H", &log);
    Probe* child = Probe::create("C", &log);
    scene->addChild(high, 5);
    scene->addChild(low, 1);
    low->addChild(child);
    down(10, 10);
    EXPECT_EQ(log, "Hb0 Cb0 Lb0 ");
}

TEST_F(InputTest, SwallowingClaimStopsPropagationOnlyWhenClaimed) {
    Probe* below = Probe::create("B", &log);
    scene->addChild(below, 0);
    Node* widget = Node::create();
    scene->addChild(widget, 10);
    auto l = std::make_shared<TouchListener>();
    bool claim = false;
    l->swallowTouches = true;
    l->onTouchBegan = [&](Touch&) { return claim; };
    widget->addTouchListener(l);

    tap(1, 1);
    EXPECT_EQ(log, "Bb0 Be0 ");  // not claimed: falls through
    log.clear();
    claim = true;
    tap(1, 1);
    EXPECT_EQ(log, "");
}

TEST_F(InputTest, FingersAreReportedSeparately) {
    scene->addChild(Probe::create("P", &log));
    down(1, 1, 0);
    down(2, 2, 1);
    move(3, 3, 1);
    up(3, 3, 1);
    move(4, 4, 0);
    up(4, 4, 0);
    EXPECT_EQ(log, "Pb0 Pb1 Pm1 Pe1 Pm0 Pe0 ");
}

TEST_F(InputTest, SecondDownOfAFingerEndsItsEarlierTouchFirst) {
    Probe* p = Probe::create("P", &log);
    scene->addChild(p);
    auto l = std::make_shared<TouchListener>();
    l->onTouchBegan = [](Touch&) { return true; };
    l->onTouchEnded = [&](Touch&) { log += "ended "; };
    l->onTouchCancelled = [&](Touch& t) {
        log += "cancelled@" + std::to_string(int(t.location.x)) + " ";
        EXPECT_EQ(t.previousLocation, t.location) << "no step is taken twice";
    };
    Node* widget = Node::create();
    scene->addChild(widget, 10);
    widget->addTouchListener(l);

    down(1, 1, 2);
    move(7, 7, 2);
    down(9, 9, 2);  // the lift was lost
    move(10, 10, 2);
    up(10, 10, 2);
    // A listener without a cancel handler hears the end, at the last place.
    EXPECT_EQ(log, "Pb2 Pm2 cancelled@7 Pe2 Pb2 Pm2 ended Pe2 ");

    // Paused, the cancel still lets go; the end, which acts, is dropped.
    log.clear();
    down(1, 1, 2);
    widget->pauseListeners();
    p->pauseListeners();
    down(3, 3, 2);
    EXPECT_EQ(log, "Pb2 cancelled@1 ");
}

TEST_F(InputTest, UnclaimedTouchGetsNoMovesOrEnd) {
    Probe* p = Probe::create("P", &log);
    p->claims = false;
    scene->addChild(p);
    down(1, 1);
    move(2, 2);
    up(2, 2);
    EXPECT_EQ(log, "Pb0 ");
}

TEST_F(InputTest, PauseDropsEventsButKeepsEarlierClaims) {
    Probe* p = Probe::create("P", &log);
    scene->addChild(p);
    down(1, 1, 0);          // claimed before the pause
    p->pauseListeners();
    move(2, 2, 0);          // dropped
    down(5, 5, 1);          // begun during the pause: never claimed
    backKey();              // dropped too
    p->resumeListeners();
    move(3, 3, 0);          // the earlier claim still holds
    move(6, 6, 1);
    up(6, 6, 1);
    up(3, 3, 0);
    EXPECT_EQ(log, "Pb0 Pm0 Pe0 ");
}

TEST_F(InputTest, EndDuringPauseIsDroppedAndClearsTheFinger) {
    Probe* p = Probe::create("P", &log);
    scene->addChild(p);
    down(1, 1);
    p->pauseListeners();
    up(1, 1);
    p->resumeListeners();
    move(2, 2);  // a stale finger must not come back to life
    EXPECT_EQ(log, "Pb0 ");
}

TEST_F(InputTest, AHoldOutlastsResumesUntilItIsReleased) {
    Probe* p = Probe::create("P", &log);
    scene->addChild(p);
    p->pauseListeners();  // a short pause, then the hold over it
    p->holdListeners();
    p->resumeListeners();  // the short pause's end
    down(1, 1);
    backKey();
    up(1, 1);
    EXPECT_TRUE(p->listenersPaused());
    p->releaseListeners();
    down(2, 2);
    up(2, 2);
    p->resumeListeners();  // an end after the release changes nothing
    p->pauseListeners();
    p->resumeListeners();  // and the ordinary pause works as before
    backKey();
    EXPECT_EQ(log, "Pb0 Pe0 Pk6 ");
}

TEST_F(InputTest, PauseIsPerNodeNotRecursive) {
    Probe* parent = Probe::create("P", &log);
    Probe* child = Probe::create("C", &log);
    scene->addChild(parent);
    parent->addChild(child);
    parent->pauseListeners();
    down(1, 1);
    backKey();
    EXPECT_EQ(log, "Cb0 Ck6 ");
}

TEST_F(InputTest, ListenerOwnerRemovedMidTouchIsSafe) {
    Probe* p = Probe::create("P", &log);
    scene->addChild(p);
    down(1, 1);
    p->removeFromParent();
    frames(1);  // freed at the frame's end
    move(2, 2);
    up(2, 2);
    EXPECT_EQ(log, "Pb0 ");
}

}  // namespace
