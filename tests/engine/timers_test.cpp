// Timer rules: delay 0 waits a frame, pending keeps its first time, timers
// stop with their scene and never call into a freed node.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Checks when a layer's timers run by letting each callback append a letter to a string, so one
// comparison shows which timers fired, how often and in what order. run() puts a Counter into a
// running scene and returns it; a test then schedules its member functions, steps time with
// frames() or seconds() and reads the log. A frame is a sixtieth of a second, so a delay
// translates into a frame count.
class Counter : public Layer {
public:
    static Counter* create() { return createInitialised<Counter>(); }
    void tickA(float) { log.push_back('A'); }
    void tickB(float) { log.push_back('B'); }
    void rescheduleSelf(float) {
        log.push_back('R');
        // Works only if the timer stops being pending before its callback runs; otherwise this
        // call would be ignored like any schedule of a pending timer.
        scheduleOnce(&Counter::rescheduleSelf, 0);
    }
    std::string log;
};

class TimersTest : public testing_support::EngineTest {
protected:
    Counter* run() {
        Scene* scene = Scene::create();
        Counter* c = Counter::create();
        scene->addChild(c);
        director().runWithScene(scene);
        return c;
    }
};

TEST_F(TimersTest, DelayZeroFiresOnTheNextFrameNotInline) {
    Counter* c = run();
    c->scheduleOnce(&Counter::tickA, 0);
    EXPECT_EQ(c->log, "");
    frames(1);
    EXPECT_EQ(c->log, "A");
    frames(3);
    EXPECT_EQ(c->log, "A");
}

TEST_F(TimersTest, SelfReschedulingTimerRunsOncePerFrame) {
    Counter* c = run();
    c->scheduleOnce(&Counter::rescheduleSelf, 0);
    frames(3);
    EXPECT_EQ(c->log, "RRR");
}

TEST_F(TimersTest, FiresOnTheFrameItsDelayIsReached) {
    struct Case { float delay; int framesBefore; };
    // 0.3 s is 18 frames, so the log is still empty after 17 and gets its letter on the 18th.
    for (Case k : {Case{0.3f, 17}, Case{1.0f, 59}, Case{1.0f / 60, 0}}) {
        SCOPED_TRACE(k.delay);
        director().reset();
        Counter* c = run();
        c->scheduleOnce(&Counter::tickA, k.delay);
        frames(k.framesBefore);
        EXPECT_EQ(c->log, "");
        frames(1);
        EXPECT_EQ(c->log, "A");
    }
}

TEST_F(TimersTest, SchedulingAPendingTimerKeepsItsFirstTime) {
    Counter* c = run();
    c->scheduleOnce(&Counter::tickA, 1.0f);
    seconds(0.5);
    c->scheduleOnce(&Counter::tickA, 1.0f);  // ignored: still pending
    // Brings the total to 1 s, when the first schedule is due; a restarted one would wait until
    // 1.5 s.
    seconds(0.5);
    EXPECT_EQ(c->log, "A");
    // Fired, so no longer pending: a new schedule counts afresh.
    c->scheduleOnce(&Counter::tickA, 0.5f);
    EXPECT_TRUE(c->isScheduled(&Counter::tickA));
    seconds(0.5);
    EXPECT_EQ(c->log, "AA");
}

TEST_F(TimersTest, RepeatingTimerFirstFiresAfterOneInterval) {
    Counter* c = run();
    c->schedule(&Counter::tickB, 3.0f);
    seconds(2.99);
    EXPECT_EQ(c->log, "");
    seconds(0.02);
    EXPECT_EQ(c->log, "B");
    // 9.01 s in total, just past the firings at 6 s and 9 s.
    seconds(6);
    EXPECT_EQ(c->log, "BBB");
}

TEST_F(TimersTest, SameFrameTimersFireInSchedulingOrder) {
    Counter* c = run();
    c->scheduleOnce(&Counter::tickB, 0.5f);
    c->scheduleOnce(&Counter::tickA, 0.5f);
    seconds(0.5);
    EXPECT_EQ(c->log, "BA");
}

TEST_F(TimersTest, TimersWaitUntilTheSceneRuns) {
    Scene* scene = Scene::create();
    Counter* c = Counter::create();
    scene->addChild(c);
    // Nothing runs the scene yet, so this reference keeps it and its layer alive through the
    // frames below.
    Ref<Scene> hold(scene);
    c->scheduleOnce(&Counter::tickA, 0.1f);  // built, not yet running
    seconds(1);
    EXPECT_EQ(c->log, "");
    director().runWithScene(scene);
    // 0.1 s is six frames, counted from here and not from the scheduling.
    frames(5);
    EXPECT_EQ(c->log, "");
    frames(1);
    EXPECT_EQ(c->log, "A");
}

TEST_F(TimersTest, ReplacedSceneTimersNeverFire) {
    // Under AddressSanitizer a callback into the freed layer would fail here.
    Counter* c = run();
    c->scheduleOnce(&Counter::tickA, 0.5f);
    c->schedule(&Counter::tickB, 0.1f);
    director().replaceScene(Scene::create(), 0.5f);
    frames(20);  // mid-fade: the timers of the scene being left stay stopped
    // Twenty frames would have held three tickB firings. The log is read now because the layer may
    // be gone once the fade ends.
    EXPECT_EQ(c->log, "");
    seconds(3);
    EXPECT_EQ(director().scheduler().timerCount(), 0u);
}

TEST_F(TimersTest, UnscheduleCancels) {
    Counter* c = run();
    c->scheduleOnce(&Counter::tickA, 0.2f);
    c->unschedule(&Counter::tickA);
    seconds(1);
    EXPECT_EQ(c->log, "");
    EXPECT_FALSE(c->isScheduled(&Counter::tickA));
}

}  // namespace
