// The spa pieces the leg, arm and back spa build on, each on a bare spa
// layer: soap plates and their bubbles, drops by index range, the hint
// arrows, timed tool chains, pimples over growing rash marks, the spray
// under its can, the blink, the fall, and a scene's own touch routing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "shell/EyeBlink.h"
#include "spa/HintArrows.h"
#include "spa/SpaPlayScene.h"
#include "spa/ToolChain.h"
#include "spa/ToolSpray.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// A one-tool spa on two desk pages; its touch modes answer while modeOn.
class MiniSpa : public SpaPlayScene {
public:
    static MiniSpa* create() { return createInitialised<MiniSpa>(); }
    // Sprites are made before the spec that points to them, and the desk is handed both to Tools,
    // which picks it up, and to the pager, which slides it. A failed base init stops here with
    // nothing built.
    bool init() override {
        if (!Layer::init()) return false;
        listenForKeys();
        readScreen();
        SpaStyle style;
        style.taskCount = 1;
        style.unlocksLevel = 4;
        configureSpa(style);
        Pager.buildArrows(this, screenRatio());
        desk = addSprite("desk_1.png", {384, 20}, 6, {0.5f, 0});
        // The held sprite and its probe start far outside the screen and come into view only while
        // the tool is held.
        held = addSprite("held_1.png", {500000, 500000}, 10);
        probe = addSprite("dott_sprite.png", {500000, 500000}, -1);
        HeldToolSpec spec;
        spec.id = 1;
        spec.desk = desk;
        spec.held = held;
        spec.probe = probe;
        // The probe rides 100 above the finger, so a finger at (300, 600) puts it at (300, 700).
        // Tests that aim the probe subtract the same 100.
        spec.probeOffset = Vec2{0, 100};
        spec.pickupSound = "Pick.mp3";
        Tools.add(spec);
        Pager.addPage({desk});
        // An empty second page gives the pager somewhere to go without needing a second tool.
        Pager.addPage({});
        buildNextButton(NextButtonStyle{});
        buildChrome(ChromeStyle{}, nullptr);
        listenForTouches();
        return true;
    }
    void onTouchMoved(Touch& touch) override {
        // A null spec means there is no tool to drag in this move, so the last hit area stays as
        // it was.
        if (const HeldToolSpec* spec = spaTouchMoved(touch)) hitArea = Tools.follow(*spec, TouchPoint);
    }
    // Returning true claims the phase for the scene's own mode and keeps the shared pick, drag and
    // drop from seeing it. With the mode off nothing is recorded and the shared cycle goes on.
    bool routeOwnTouch(TouchPhase phase) override {
        if (!modeOn) return false;
        routed.push_back(phase);
        return true;
    }

    Sprite* sprite(const char* file, Vec2 design, int z = 4) { return addSprite(file, design, z); }
    Vec2 design(Vec2 p) const { return at(p); }
    using SpaPlayScene::fallOffScreen;
    using SpaPlayScene::TouchPhase;
    using SpaPlayScene::Marks;
    using SpaPlayScene::Plates;
    using SpaPlayScene::Tools;
    using SpaPlayScene::ToolsReady;
    // The tests read through drops(); this reference lets them add, clear and show drops as well.
    WaterDrops& dropSet() { return Drops; }

    Sprite* desk = nullptr;
    Sprite* held = nullptr;
    Sprite* probe = nullptr;
    Rect hitArea;
    bool modeOn = false;
    // Phases pile up in the order they were claimed and are not cleared between touches.
    std::vector<TouchPhase> routed;
};

class SpaMachineryTest : public testing_support::GameTest {
protected:
    MiniSpa* spa = nullptr;
    // The base set-up has to come first, since the director and trace belong to it. The assert
    // stops a test before it would use a null layer, and the half second lets the opening settle
    // before any touch.
    void SetUp() override {
        GameTest::SetUp();
        director().runWithScene(sceneHolding<MiniSpa>());
        spa = layer<MiniSpa>();
        ASSERT_NE(spa, nullptr);
        seconds(0.5);
    }
    float sx() const { return spa->screenRatio().x; }
    // A square centred on p, 4 units wide by default: (300, 500) gives 298 to 302 by 498 to 502.
    // It gives a touch some area when the target itself is only a point.
    static Rect around(Vec2 p, float half = 2) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }
    // Counts from the last trace.clear(), or from the start of the test if there was none.
    int soundCount(const std::string& file) const { return trace.count("sound play " + file); }
};

// ---- soap plates ------------------------------------------------------

TEST_F(SpaMachineryTest, SoapingGrowsTheBubbleCountFromFourDrawsEach) {
    Sprite* plate = spa->Plates.add(spa, {300, 500}, 30);
    EXPECT_EQ(plate->getOpacity(), 0);
    EXPECT_EQ(plate->getTag(), 0);
    EXPECT_EQ(plate->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(plate->getRotation(), 30);

    // The generator is seeded twice with the same value: once to record the draws, once for the
    // soaping to use them again. No other draw may come between the second seed and the soaping,
    // or every expected value shifts.
    Random::seed(99);
    std::vector<float> u;
    // Thirty bubbles take four draws each, in the order x, y, final size, extra growing time.
    // Bubble 2, for example, uses u[8] to u[11].
    for (int i = 0; i < 4 * 30; ++i) u.push_back(float(Random::unit()));
    Random::seed(99);
    ASSERT_EQ(spa->Plates.soapFirst(plate->getBoundingBox()), 1);
    EXPECT_EQ(soundCount("Pimple Burst.mp3"), 1);
    const auto& bubbles = spa->Plates.bubbles(1);
    ASSERT_EQ(bubbles.size(), 30u);
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bubbles[i]->getParent(), plate);
        EXPECT_EQ(bubbles[i]->getFileName(), "Soap_Bubble.png");
        // Positions are local to the plate, since the bubbles are its children: a draw of 0.5 for
        // x gives 35.
        EXPECT_FLOAT_EQ(bubbles[i]->getPositionX(), 70 * u[4 * i]);
        EXPECT_FLOAT_EQ(bubbles[i]->getPositionY(), 150 * u[4 * i + 1]);
        EXPECT_FLOAT_EQ(bubbles[i]->getScaleX(), 0);
    }
    // Bubble 0 reaches its drawn size after 1 + its fourth draw.
    seconds(1 + u[3] + 0.02);
    EXPECT_NEAR(bubbles[0]->getScaleX(), u[2], 1e-4);
    EXPECT_TRUE(spa->Plates.soaped(1));
}

TEST_F(SpaMachineryTest, OneMoveSoapsOrRinsesOnePlateLowestFirst) {
    Sprite* p1 = spa->Plates.add(spa, {300, 500}, 0);
    Sprite* p2 = spa->Plates.add(spa, {310, 510}, 0);
    Rect both = p1->getBoundingBox();
    // The overlap matters: with plates apart, a single area could not show that one call takes
    // only one plate.
    ASSERT_TRUE(both.intersectsRect(p2->getBoundingBox()));
    EXPECT_EQ(spa->Plates.soapFirst(both), 1);
    EXPECT_FALSE(spa->Plates.soaped(2));
    EXPECT_EQ(spa->Plates.soapFirst(both), 2);
    EXPECT_EQ(spa->Plates.soapFirst(both), 0);  // both soaped already
    // Rinsing starts while plate 1's bubbles are still growing, so the shrink has to replace the
    // growth and not run beside it.
    EXPECT_EQ(spa->Plates.rinseFirst(both), 1);
    EXPECT_EQ(p1->getTag(), SoapPlates::kRinsedTag);
    EXPECT_FALSE(spa->Plates.allRinsed());
    EXPECT_EQ(spa->Plates.rinseFirst(both), 2);
    EXPECT_TRUE(spa->Plates.allRinsed());
    EXPECT_EQ(spa->Plates.rinseFirst(both), 0);
    // Growth lasts 1 second plus a draw, so this wait also outlasts a growth that wrongly went on
    // after the rinse.
    seconds(2.1);
    for (Sprite* b : spa->Plates.bubbles(1)) EXPECT_FLOAT_EQ(b->getScaleX(), 0);
    // Shrunk bubbles stay on the plate; a new soaping adds a new set.
    spa->Plates.reset();
    EXPECT_EQ(p1->getTag(), 0);
    spa->Plates.soapFirst(both);
    // 30 shrunk bubbles from the first round plus 30 new ones.
    EXPECT_EQ(p1->getChildren().size(), 60u);
}

TEST_F(SpaMachineryTest, AbandoningARoundShrinksOnlySoapedPlatesAndResetsAll) {
    Sprite* p1 = spa->Plates.add(spa, {200, 500}, 0);
    Sprite* p2 = spa->Plates.add(spa, {600, 500}, 0);
    spa->Plates.soapFirst(p1->getBoundingBox());
    spa->Plates.soapFirst(p2->getBoundingBox());
    // Plate 2 is already rinsed when the round is dropped, so it has no bubbles left to burst but
    // still needs its tag reset.
    spa->Plates.rinseFirst(p2->getBoundingBox());
    seconds(0.5);  // plate 1's bubbles are still growing
    // Both soapings made the same burst sound, so the trace is emptied to count only what
    // abandon() plays.
    trace.clear();
    spa->Plates.abandon();
    EXPECT_EQ(soundCount("Pimple Burst.mp3"), 1);  // plate 1 only
    EXPECT_FALSE(spa->Plates.soaped(1));
    EXPECT_EQ(p1->getTag(), 0);
    EXPECT_EQ(p2->getTag(), 0);
    seconds(2.1);
    for (Sprite* b : spa->Plates.bubbles(1)) EXPECT_FLOAT_EQ(b->getScaleX(), 0);
}

// ---- drops by range ---------------------------------------------------

TEST_F(SpaMachineryTest, DropsShowByIndexRangeClippedToTheDrops) {
    // Fifteen drops, numbered from 1 in the order added, at design x 130, 160 and so on up to 550.
    for (int k = 1; k <= 15; ++k) spa->dropSet().add(spa, spa->design({float(100 + 30 * k), 500}));
    // Each row holds the range asked for, then the range expected. Asking for -3 to 2 shows 1 and
    // 2, and 14 to 40 shows 14 and 15, so ends outside the drops are cut off, not refused.
    struct Case {
        int first, last, shownFrom, shownTo;
    } cases[] = {{1, 7, 1, 7}, {8, 15, 8, 15}, {-3, 2, 1, 2}, {14, 40, 14, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        // Each case starts from no drops at all, and the wait lets them finish vanishing so that
        // none is left over from the row before.
        spa->dropSet().clearAll();
        seconds(1.1);
        spa->dropSet().showRange(c.first, c.last);
        seconds(1.1);
        for (int k = 1; k <= 15; ++k) {
            bool in = k >= c.shownFrom && k <= c.shownTo;
            EXPECT_EQ(spa->drops().present(k), in) << k;
            EXPECT_FLOAT_EQ(spa->drops().drop(k)->getScaleX(), in ? sx() : 0) << k;
        }
    }
}

// ---- hint arrows ------------------------------------------------------

TEST_F(SpaMachineryTest, HintArrowsGlideToTheirTurnAndBackAndParkWhenStopped) {
    HintArrows arrows;
    arrows.build(spa, spa->screenRatio());
    Sprite* left = arrows.arrow(HintArrows::kLeft);
    Sprite* right = arrows.arrow(HintArrows::kRight);
    EXPECT_EQ(left->getFileName(), "Arrow_Left.png");
    // The left arrow hangs by its lower right corner and the right one by its lower left.
    EXPECT_EQ(left->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(right->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(left->getLocalZOrder(), 50);
    const Vec2 parked = spa->design({5000000, 5000000});
    EXPECT_EQ(left->getPosition(), parked);

    arrows.start(HintArrows::kLeft, {299, 493}, {309, 493});
    EXPECT_EQ(left->getPosition(), spa->design({299, 493}));
    // One glide takes half a second each way, so the checks fall on the turning points: 309, back
    // to 299, then 309 again.
    seconds(0.5);
    EXPECT_NEAR(left->getPositionX(), 309 * sx(), 0.01);
    seconds(0.5);
    EXPECT_NEAR(left->getPositionX(), 299 * sx(), 0.01);
    seconds(0.5);
    EXPECT_NEAR(left->getPositionX(), 309 * sx(), 0.01);  // forever
    EXPECT_FALSE(arrows.running(HintArrows::kRight));

    arrows.stop(HintArrows::kLeft);
    EXPECT_EQ(left->getPosition(), parked);
    EXPECT_EQ(left->getNumberOfRunningActions(), 0);
    // Time passes after the stop to show that no leftover glide pulls the arrow away from its
    // parking place.
    seconds(0.3);
    EXPECT_EQ(left->getPosition(), parked);

    // Hidden for good: it still moves, but no longer shows.
    arrows.hide(HintArrows::kRight);
    arrows.start(HintArrows::kRight, {617, 498}, {607, 498});
    // Hiding and running are separate states, so a hidden arrow still reports that it runs.
    EXPECT_TRUE(arrows.running(HintArrows::kRight));
    EXPECT_FALSE(right->isVisible());
}

// ---- timed tool chains ------------------------------------------------

TEST_F(SpaMachineryTest, ChainStepsRunOnTheirDelaysAndSideBySide) {
    std::vector<std::string> log;
    // The steps run long after this call returns, so each takes its own copy of the name, while
    // the log is shared by reference and outlives them. toResume counts from the act, not from the
    // start of the chain.
    auto chain = [&](const std::string& name, float toAct, float toResume) {
        ToolChainSteps steps;
        steps.pause = [&log, name] { log.push_back(name + " pause"); };
        steps.toAct = toAct;
        steps.act = [&log, name] { log.push_back(name + " act"); };
        steps.toResume = toResume;
        steps.resume = [&log, name] { log.push_back(name + " resume"); };
        ToolChain::run(spa, steps);
    };
    chain("a", 2, 2);
    // The pause step runs inside run() itself, before any frame has passed.
    EXPECT_EQ(log, std::vector<std::string>{"a pause"});
    seconds(1);
    // Chain b starts at 1 second, so it acts at 3 and resumes at 3.5, while a acts at 2 and
    // resumes at 4. The later chain ends first, which a single shared timer could not give.
    chain("b", 2, 0.5f);
    EXPECT_EQ(ToolChain::running(spa), 2);
    EXPECT_FALSE(spa->listenersPaused());
    // The clock is at 1.9 seconds, just short of a's act. The next wait takes it to 2.1.
    seconds(0.9);
    EXPECT_EQ(log.size(), 2u);
    seconds(0.2);
    EXPECT_EQ(log.back(), "a act");
    seconds(1);
    EXPECT_EQ(log.back(), "b act");
    seconds(0.5);
    EXPECT_EQ(log.back(), "b resume");
    EXPECT_EQ(ToolChain::running(spa), 1);
    seconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a pause", "b pause", "a act", "b act", "b resume", "a resume"}));
    EXPECT_EQ(ToolChain::running(spa), 0);
}

TEST_F(SpaMachineryTest, AChainThatHoldsTheSceneStillPausesItsInputUntilItsResume) {
    // Starts as true so that the test also fails if resume never runs.
    bool pausedInResume = true;
    ToolChainSteps steps;
    steps.pausesInput = true;
    // No pause or act step is set: a chain accepts empty steps and still keeps its delays.
    steps.toAct = 1;
    steps.toResume = 1;
    // Input has to be back before the resume step is called, so that step can already rely on live
    // listeners.
    steps.resume = [&] { pausedInResume = spa->listenersPaused(); };
    ToolChain::run(spa, steps);
    EXPECT_TRUE(spa->listenersPaused());
    tapNode(spa->desk);
    EXPECT_EQ(spa->activeTool(), 0);
    backKey();
    frames(2);
    EXPECT_FALSE(director().inTransition());
    seconds(2.05);
    EXPECT_FALSE(pausedInResume);
    EXPECT_FALSE(spa->listenersPaused());
}

TEST_F(SpaMachineryTest, AChainDiesUnfinishedWithItsScene) {
    bool resumed = false;
    ToolChainSteps steps;
    steps.toAct = 1;
    steps.toResume = 1;
    steps.resume = [&] { resumed = true; };
    ToolChain::run(spa, steps);
    // The chain runs on the layer, which goes with its scene, so its remaining steps are dropped.
    // Nothing below this line may use spa.
    director().replaceScene(Scene::create(), 0);
    seconds(3);
    EXPECT_FALSE(resumed);
}

// ---- pimples over growing rash marks ------------------------------------

class RashMarkTest : public SpaMachineryTest {
protected:
    // Both arrays are indexed from 1 to match the numbers Marks gives out; slot 0 stays null.
    Sprite* pimple[4] = {};
    Sprite* mark[4] = {};
    int checks = 0;
    void SetUp() override {
        SpaMachineryTest::SetUp();
        // The empty first entry fills slot 0. Spots 1 and 2 are close enough for one area to meet
        // both, and spot 3 stands apart for tests that need a single pimple.
        const Vec2 spots[4] = {{}, {300, 500}, {305, 505}, {600, 500}};
        for (int k = 1; k <= 3; ++k) {
            mark[k] = spa->sprite("BSpa_Rush.png", spots[k]);
            mark[k]->setAnchorPoint({0.5f, 1});
            // At scale 0 a mark's box shrinks to the single point of its position, which is why
            // popAt is given an area and not a point.
            mark[k]->setScale(0);
            pimple[k] = spa->sprite("Spa_Pimple_1.png", spots[k]);
            // The order of adding sets the numbers that popAt returns.
            spa->Marks.add(pimple[k], mark[k]);
        }
        RashMarkStyle style;
        style.popper = 1;
        spa->Marks.configure(spa, &spa->Tools, spa->screenRatio(), style);
    }
    // The popper held with its probe on the point.
    void holdPopperOn(Vec2 p) {
        Vec2 c = centreOf(spa->desk);
        down(c.x, c.y);
        // Takes off the probe's offset, so the probe and not the finger lands on p.
        move(p.x, p.y - 100);
    }
    // Returns the number of the pimple taken, or 0 for none. The callback runs once when the
    // popping has finished, so checks counts finished poppings, not started ones.
    int pop(Vec2 p) {
        return spa->Marks.popAt(around(p), [this] { ++checks; });
    }
};

TEST_F(RashMarkTest, APoppingGrowsTheMarkWithInputPausedAndReturnsThePopper) {
    holdPopperOn(centreOf(mark[3]));
    ASSERT_EQ(spa->activeTool(), 1);
    ASSERT_EQ(pop(mark[3]->getPosition()), 3);
    EXPECT_EQ(spa->Marks.current(), 3);
    EXPECT_EQ(spa->Marks.markState(3), 1);
    EXPECT_FALSE(spa->listenersPaused());  // the popping starts on the next frame
    frames(1);
    EXPECT_TRUE(spa->listenersPaused());
    EXPECT_EQ(soundCount("Pimple Burst.mp3"), 1);
    // The popper is held by a point near its top during the popping and gets its lower anchor back
    // at the end.
    EXPECT_EQ(spa->held->getAnchorPoint(), Vec2(0.6f, 0.9f));
    EXPECT_EQ(spa->held->getPosition(), pimple[3]->getPosition());
    // Just under half of the 2 second growth, hence the half scale with a small tolerance.
    seconds(0.95);
    EXPECT_NEAR(mark[3]->getScaleX(), sx() / 2, 0.02);
    EXPECT_EQ(pimple[3]->getFileName(), "Spa_Pimple_4.png");
    seconds(1.05);
    EXPECT_FALSE(spa->listenersPaused());
    EXPECT_FLOAT_EQ(mark[3]->getScaleX(), sx());
    // A popped pimple is moved far away and not removed, so its sprite stays valid.
    EXPECT_EQ(pimple[3]->getPosition(), spa->design({200000, 200000}));
    EXPECT_EQ(spa->held->getAnchorPoint(), Vec2(0.6f, 0.1f));
    EXPECT_EQ(spa->held->getPosition(), spa->Tools.parkPoint());
    EXPECT_TRUE(spa->desk->isVisible());
    EXPECT_EQ(spa->activeTool(), 0);
    EXPECT_EQ(spa->Marks.current(), 0);
    EXPECT_EQ(checks, 1);
}

TEST_F(RashMarkTest, OnePoppingTakesOnePimple) {
    // Marks 1 and 2 are single points 5 units apart: one area meets both.
    Rect both = around(spa->design({302, 502}), 10);
    ASSERT_EQ(spa->Marks.popAt(both, [this] { ++checks; }), 1);
    EXPECT_FALSE(spa->Marks.popped(2));
    EXPECT_EQ(spa->Marks.markState(2), 0);
    EXPECT_EQ(spa->Marks.popAt(both, nullptr), 0);  // a move before the pause
    seconds(2.1);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(spa->Marks.allPopped());
    // The first popping is over and pimple 1 counts as popped, so the same area now falls through
    // to pimple 2.
    ASSERT_EQ(spa->Marks.popAt(both, [this] { ++checks; }), 2);
    seconds(2.1);
    EXPECT_EQ(pimple[2]->getPosition(), spa->design({200000, 200000}));
    pop(mark[3]->getPosition());
    seconds(2.1);
    EXPECT_TRUE(spa->Marks.allPopped());
    EXPECT_EQ(checks, 3);
}

TEST_F(RashMarkTest, TheSootherFadesOnlyShownMarks) {
    pop(mark[3]->getPosition());
    seconds(2.1);
    int soothed = 0;
    Rect everywhere{0, 0, 2000, 2000};
    spa->Marks.sootheAt(everywhere, [&] { ++soothed; });
    EXPECT_EQ(soothed, 1);  // marks 1 and 2 are still at state 0
    // A mark's state goes from 0, not yet shown, to 1 once its popping starts, to 2 once soothed.
    // Only state 1 can be soothed, so the second call over the same area changes nothing.
    EXPECT_EQ(spa->Marks.markState(3), 2);
    EXPECT_EQ(spa->Marks.markState(1), 0);
    EXPECT_EQ(soundCount("Slide.mp3"), 1);
    seconds(1.05);
    EXPECT_EQ(mark[3]->getOpacity(), 0);
    spa->Marks.sootheAt(everywhere, [&] { ++soothed; });
    EXPECT_EQ(soothed, 1);
    // Marks still at state 0 count as unsoothed, even though there is nothing of them to see.
    EXPECT_FALSE(spa->Marks.allSoothed());
}

// ---- spray, blink, fall -------------------------------------------------

TEST_F(SpaMachineryTest, TheSprayRunsUnderItsPosedCanAndLeavesItAtRest) {
    ToolSpray spray;
    // The pose holds the can's anchor, its flip, the spray's place inside the can and the spray's
    // turn in degrees.
    SprayPose pose{{0.1f, 0.8f}, true, {40, 154}, 180};
    spray.pose(spa->held, pose, spa->design({114, 433}));
    spray.start(spa->held, pose);
    ParticleSystem* p = spray.particle();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getParent(), spa->held);
    EXPECT_EQ(p->getPosition(), Vec2(40, 154));
    EXPECT_FLOAT_EQ(p->getRotation(), 180);
    EXPECT_EQ(p->getLocalZOrder(), 100);
    EXPECT_TRUE(spa->held->isFlippedX());
    EXPECT_EQ(spa->held->getAnchorPoint(), Vec2(0.1f, 0.8f));
    EXPECT_EQ(spa->held->getPosition(), spa->design({114, 433}));
    spray.start(spa->held, pose);  // a second start replaces, never stacks
    EXPECT_EQ(spa->held->getChildren().size(), 1u);
    // Ending removes the particle, undoes the flip and sets the resting anchor it is given.
    spray.end(spa->held, {0.5f, 0.2f});
    EXPECT_TRUE(spa->held->getChildren().empty());
    EXPECT_EQ(spray.particle(), nullptr);
    EXPECT_FALSE(spa->held->isFlippedX());
    EXPECT_EQ(spa->held->getAnchorPoint(), Vec2(0.5f, 0.2f));
    spray.end(spa->held, {0.5f, 0.2f});  // ending twice is harmless
}

TEST_F(SpaMachineryTest, TheBlinkKeepsItsRhythmThroughAnInputPause) {
    Sprite* open = spa->sprite("open.png", {384, 500});
    Sprite* closed = spa->sprite("closed.png", {384, 500});
    closed->setVisible(false);
    blinkSwapping(spa, BlinkTimes{}, open, closed);
    // The pause outlasts the 4.1 seconds checked below, so both blinks happen while input is off.
    spa->Touch_Pause(10);
    // Each delay adds to the one before, giving checks at 0.4, 0.6, 0.8, 3.6, 3.85 and 4.1
    // seconds. The eye is closed at 0.6 and again at 3.85.
    struct Step {
        double after;
        bool closedNow;
    } steps[] = {{0.4, false}, {0.2, true}, {0.2, false}, {2.8, false}, {0.25, true}, {0.25, false}};
    for (const Step& s : steps) {
        seconds(s.after);
        EXPECT_EQ(closed->isVisible(), s.closedNow);
        EXPECT_EQ(open->isVisible(), !s.closedNow);
    }
}

TEST_F(SpaMachineryTest, AFallGoesOneScreenDownFromWhereTheNodeIs) {
    Sprite* hair = spa->sprite("hair.png", {400, 600});
    spa->fallOffScreen(hair);
    seconds(0.5);
    spa->fallOffScreen(hair);  // asked again midway: afresh from here
    // No frame runs between the second call and this reading, so mid is exactly where the new fall
    // starts.
    float mid = hair->getPositionY();
    seconds(1.05);
    // The distance is one design height of 1024, scaled, below mid and not below the first start
    // at 600. Two falls added together would end lower.
    EXPECT_FLOAT_EQ(hair->getPositionY(), mid - 1024 * spa->screenRatio().y);
    EXPECT_FLOAT_EQ(hair->getPositionX(), 400 * sx());
}

// ---- a scene's own touch modes -------------------------------------------

TEST_F(SpaMachineryTest, OwnTouchModesTakeEveryPhaseBeforeTheSharedCycle) {
    using Phase = MiniSpa::TouchPhase;
    spa->modeOn = true;
    // With the desk not ready as well, the recorded phases show that the scene's mode is asked
    // before readiness is checked.
    spa->ToolsReady = false;
    Vec2 c = centreOf(spa->desk);
    down(c.x, c.y);
    move(c.x, c.y + 200);
    up(c.x, c.y + 200);
    EXPECT_EQ(spa->routed, (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Ended}));
    EXPECT_EQ(spa->activeTool(), 0);
    EXPECT_EQ(soundCount("Pick.mp3"), 0);

    // Without a mode, a desk that is not ready still ignores the touch.
    spa->modeOn = false;
    tapNode(spa->desk);
    EXPECT_EQ(spa->activeTool(), 0);

    // Ready again: the shared pick, drag and drop.
    spa->ToolsReady = true;
    down(c.x, c.y);
    EXPECT_EQ(spa->activeTool(), 1);
    move(300, 600);
    EXPECT_EQ(spa->probe->getPosition(), Vec2(300, 700));
    EXPECT_FALSE(spa->desk->isVisible());
    // A drop while the desk is not ready leaves the tool held.
    spa->ToolsReady = false;
    up(300, 600);
    EXPECT_EQ(spa->activeTool(), 1);
    spa->ToolsReady = true;
    // The tool was kept through the refused drop, so a fresh touch anywhere takes it up again and
    // its release puts it away.
    down(300, 600);
    up(300, 600);
    EXPECT_EQ(spa->activeTool(), 0);
    EXPECT_TRUE(spa->desk->isVisible());
    EXPECT_EQ(spa->held->getPosition(), spa->Tools.parkPoint());
}

}  // namespace
