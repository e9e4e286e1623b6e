// The pieces the care-chain scenes are built from, each on a small fixture
// of its own: opacity ramps, the waiting clock, the held-tool record, the
// shower water, the nail coats and the hint motions.
#include <gtest/gtest.h>

#include "care/CareTool.h"
#include "care/NailCoats.h"
#include "care/ShowerWater.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "shell/GameState.h"
#include "shell/OpacityRamp.h"
#include "shell/ScreenActions.h"
#include "shell/WaitingClock.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// A layer that hears touches and the back key, as every play scene does.
class ListeningLayer : public Layer {
public:
    static ListeningLayer* create() { return createInitialised<ListeningLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        listenForTouches();
        listenForKeys();
        return true;
    }
    bool onTouchBegan(Touch&) override {
        ++began;
        return true;
    }
    void onKeyReleased(int) override { ++keys; }
    int began = 0, keys = 0;
};

class CarePiecesTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Scene* scene = Scene::create();
        layer_ = ListeningLayer::create();
        scene->addChild(layer_);
        director().runWithScene(scene);
    }
    // A placeholder sprite (128 x 128 points) centred at the layer point.
    Sprite* spriteAt(Vec2 p, int z = 0) {
        Sprite* s = Sprite::create("piece.png");
        s->setPosition(p);
        layer_->addChild(s, z);
        return s;
    }
    // Scales an offset's x by 0.75 and leaves y alone, so -40 becomes -30 and 70 stays 70; axes
    // mixed up or left unscaled show in the results.
    static constexpr Vec2 kRatio{0.75f, 1};
    ListeningLayer* layer_ = nullptr;
};

// A ramp is a step and a mark. From 255 in steps of -3 the mark 3 is met on move (255 - 3) / 3 =
// 84, and one more move reaches the end, 0; in the other two rows mark and end are the same value.
TEST_F(CarePiecesTest, RampsMarkTheirMoveAndStillAnswerAtTheEnd) {
    struct Case {
        const char* what;
        OpacityRamp ramp;
        int start;
        int movesToMark;
        // Moves after the mark before the end answers as AtEnd.
        int stepsAfterMark;
    };
    const Case cases[] = {
        {"soap foam rises to 255", {+1, 255}, 0, 255, 0},
        {"shower falls to 3, then 0", {-3, 3}, 255, 84, 1},
        {"conditioner falls to 0", {-1, 0}, 255, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* overlay = spriteAt({100, 100});
        overlay->setOpacity(c.start);
        for (int i = 1; i < c.movesToMark; ++i) ASSERT_EQ(stepRamp(overlay, c.ramp), RampMove::Stepped) << i;
        EXPECT_EQ(stepRamp(overlay, c.ramp), RampMove::Marked);
        EXPECT_EQ(overlay->getOpacity(), c.ramp.mark);
        // The move from the mark to the end still counts as Stepped. AtEnd means that nothing was
        // left to move, and asking again leaves the opacity as it is.
        for (int i = 0; i < c.stepsAfterMark; ++i) EXPECT_EQ(stepRamp(overlay, c.ramp), RampMove::Stepped);
        EXPECT_EQ(overlay->getOpacity(), c.ramp.end());
        EXPECT_EQ(stepRamp(overlay, c.ramp), RampMove::AtEnd);
        EXPECT_EQ(stepRamp(overlay, c.ramp), RampMove::AtEnd);
        EXPECT_EQ(overlay->getOpacity(), c.ramp.end());
    }
}

// The sprites are 128 wide, so left covers x 36 to 164 and right 136 to 264; the hit area from 140
// to 160 lies in both. The callback gets positions in the list, hence 0 and 2, with the distant
// target at 1 passed over.
TEST_F(CarePiecesTest, OneMoveStepsEveryOverlappingTargetOnce) {
    Sprite* left = spriteAt({100, 100});
    Sprite* right = spriteAt({200, 100});
    Sprite* far = spriteAt({600, 600});
    std::vector<std::size_t> heard;
    // A hit area over the gap between the two near targets meets both.
    stepOverlapping({left, far, right}, Rect(140, 80, 20, 20), {-3, 3},
                    [&](std::size_t k, RampMove m) {
                        heard.push_back(k);
                        EXPECT_EQ(m, RampMove::Stepped);
                    });
    EXPECT_EQ(heard, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(left->getOpacity(), 252);
    EXPECT_EQ(right->getOpacity(), 252);
    EXPECT_EQ(far->getOpacity(), 255);
}

// start brings the clock in, pauses the layer's own listeners and turns the hand; stop parks the
// clock and wakes the listeners. What the layer missed in between is not delivered later, so its
// counts go from 0 to 1.
TEST_F(CarePiecesTest, ClockRestPausesTheLayerTurnsOnceAndParks) {
    WaitingClock clock;
    clock.build(layer_, kRatio, 5000);
    // A child's own listener (the menu's, in a scene) is not paused.
    ListeningLayer* child = ListeningLayer::create();
    layer_->addChild(child);
    EXPECT_EQ(clock.clock()->getPosition(), Vec2(1418 * 0.75f, 400));
    EXPECT_EQ(clock.clock()->getLocalZOrder(), 5000);
    EXPECT_EQ(clock.hand()->getParent(), clock.clock());
    EXPECT_EQ(clock.hand()->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(clock.hand()->getPosition(), Vec2(100, 85));
    EXPECT_EQ(clock.dot()->getPosition(), Vec2(100, 90));

    clock.start(9);
    EXPECT_EQ(clock.clock()->getPosition(), Vec2(650 * 0.75f, 400));
    tap(300, 500);
    backKey();
    EXPECT_EQ(layer_->began, 0);
    EXPECT_EQ(layer_->keys, 0);
    EXPECT_EQ(child->began, 1);
    // One turn in 9 s is 40 degrees a second, so 4.5 s give 180, with 2 degrees of room for frame
    // steps. At 9.1 s the turn is over and the hand stands at 360.
    seconds(4.5);
    EXPECT_NEAR(clock.hand()->getRotation(), 180, 2);
    seconds(4.6);
    EXPECT_FLOAT_EQ(clock.hand()->getRotation(), 360);
    clock.stop();
    EXPECT_EQ(clock.clock()->getPosition(), Vec2(1418 * 0.75f, 400));
    tap(300, 500);
    backKey();
    EXPECT_EQ(layer_->began, 1);
    EXPECT_EQ(layer_->keys, 1);
    // The next rest turns the hand one more full turn from where it stands.
    clock.start(2);
    seconds(2.1);
    EXPECT_FLOAT_EQ(clock.hand()->getRotation(), 720);
}

TEST_F(CarePiecesTest, ToolAnswersOnlyThroughItsGateAndIcons) {
    bool open = false;
    CareTool tool;
    tool.desk = spriteAt({100, 100});
    tool.altDesk = spriteAt({400, 100});
    tool.held = spriteAt({5000, 5000});
    // The lambda holds open by reference, so the same tool is shut at first and answers once the
    // flag is set; a finger on the icon is not enough by itself.
    tool.pickable = [&] { return open; };
    EXPECT_FALSE(tool.touchedAt({100, 100}));
    open = true;
    EXPECT_TRUE(tool.touchedAt({100, 100}));
    EXPECT_TRUE(tool.touchedAt({400, 100}));
    EXPECT_FALSE(tool.touchedAt({250, 100}));
}

// follow puts each part at the finger plus its offset times the ratio: the probe goes to x 300 -
// 45 * 0.75 = 266.25 and y 300 + 150 = 450. It returns the area that does the work, the probe's
// box if there is one. putBack sends held sprite and probe to the same scaled heldRest.
TEST_F(CarePiecesTest, ToolFollowsAtScaledOffsetsAndRestsWherePutBack) {
    ShowerWater spray;
    spray.build(layer_, {2000, 2000}, {0.75f, 0.75f}, 10);
    CareTool tool;
    tool.desk = spriteAt({100, 100});
    tool.held = spriteAt({5000, 5000});
    tool.heldOffset = {-40, 70};
    tool.probe = spriteAt({5000, 5000}, -1);
    tool.probeOffset = {-45, 150};
    tool.spray = &spray;
    tool.sprayOffset = {-45, 135};
    tool.heldOnlyWhileMoving = true;
    tool.held->setVisible(false);
    tool.heldRest = {50000, 50000};

    Rect hit = tool.follow({300, 300}, kRatio);
    EXPECT_FALSE(tool.desk->isVisible());
    EXPECT_TRUE(tool.held->isVisible());
    EXPECT_EQ(tool.held->getPosition(), Vec2(300 - 30, 370));
    EXPECT_EQ(tool.probe->getPosition(), Vec2(300 - 33.75f, 450));
    EXPECT_EQ(spray.get()->getPosition(), Vec2(300 - 33.75f, 435));
    EXPECT_EQ(hit, tool.probe->getBoundingBox());

    tool.putBack(kRatio);
    EXPECT_TRUE(tool.desk->isVisible());
    EXPECT_FALSE(tool.held->isVisible());
    EXPECT_EQ(tool.held->getPosition(), Vec2(50000 * 0.75f, 50000));
    EXPECT_EQ(tool.probe->getPosition(), Vec2(50000 * 0.75f, 50000));
    // The water's parking spot is in the layer's own units.
    EXPECT_EQ(spray.get()->getPosition(), Vec2(2000, 2000));

    // Without a probe the held sprite is the hit area; a kept icon stays.
    CareTool brush;
    brush.desk = spriteAt({100, 100});
    brush.held = spriteAt({5000, 5000});
    brush.hidesDesk = false;
    Rect brushHit = brush.follow({200, 200}, kRatio);
    EXPECT_EQ(brushHit, brush.held->getBoundingBox());
    EXPECT_EQ(brush.held->getPosition(), Vec2(200, 200));
    EXPECT_TRUE(brush.desk->isVisible());
}

// Idea_Sound holds the id of the last kept pickup sound. A plain pick leaves it alone, and after
// the next kept pick the sound it named no longer plays.
TEST_F(CarePiecesTest, PickupSoundKeptOrPlainAndSilentWithSoundOff) {
    CareTool kept;
    kept.pickupSound = "Spa_soap.mp3";
    CareTool plain;
    plain.pickupSound = "Click_1.mp3";
    plain.keepsPickupSound = false;
    kept.pick();
    int first = Idea_Sound;
    EXPECT_NE(first, 0);
    plain.pick();
    EXPECT_EQ(Idea_Sound, first);
    kept.pick();
    EXPECT_FALSE(audio().isPlaying(unsigned(first)));
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 1);
    MUSIC = 0;
    kept.pick();
    plain.pick();
    EXPECT_EQ(trace.count("sound play"), 3);
}

// The position given to build is the parking spot that park returns to, so park needs no argument.
// parkAt names another place. Through all these moves it stays the same particle system.
TEST_F(CarePiecesTest, ShowerWaterIsBuiltOnceAndParked) {
    ShowerWater spray;
    spray.build(layer_, {20000, 20000}, {0.75f, 1}, 10);
    ParticleSystem* water = spray.get();
    EXPECT_EQ(water->getParent(), layer_);
    EXPECT_EQ(water->getLocalZOrder(), 10);
    EXPECT_EQ(water->getScaleX(), 0.75f);
    EXPECT_EQ(water->getScaleY(), 1);
    spray.moveTo({300, 400});
    EXPECT_EQ(water->getPosition(), Vec2(300, 400));
    spray.park();
    EXPECT_EQ(water->getPosition(), Vec2(20000, 20000));
    spray.parkAt({200000, 200000});
    EXPECT_EQ(water->getPosition(), Vec2(200000, 200000));
    EXPECT_EQ(spray.get(), water);
}

class NailCoatsTest : public CarePiecesTest {
protected:
    void SetUp() override {
        CarePiecesTest::SetUp();
        coats.configure(layer_, {});
        // Ten dots 200 points apart, so a probe meets one at a time, except
        // nails 1 and 2, which stand together.
        for (int n = 1; n <= 10; ++n) {
            // Dots and probe are 128 * 0.25 = 32 points wide, so they meet when less than 32
            // points apart: a probe at 210 touches nails 1 and 2, one at 800 nail 4 alone.
            Vec2 p = n == 2 ? Vec2(220, 100) : Vec2(200.0f * float(n), 100);
            Sprite* dot = spriteAt(p, -1);
            dot->setScale(0.25f);
            Sprite* shine = spriteAt(p);
            shine->setOpacity(0);
            Sprite* polish = spriteAt(p);
            polish->setOpacity(0);
            // Nails are numbered from 1 in the order added, while the vectors start at 0:
            // shines[3] belongs to nail 4.
            coats.add(dot, shine, polish);
            shines.push_back(shine);
            polishes.push_back(polish);
        }
        probe = spriteAt({5000, 5000}, -1);
        probe->setScale(0.25f);
    }
    // The callback runs once for a nail that takes the coat and not for a refused one, so checks
    // counts the coats laid on.
    void coatAt(NailCoats::Coat coat, Vec2 p) {
        probe->setPosition(p);
        coats.coatHits(coat, probe, [&] { ++checks; });
    }
    NailCoats coats;
    std::vector<Sprite*> shines, polishes;
    Sprite* probe = nullptr;
    int checks = 0;
};

// A nail's tag goes from 1, bare, to 2 with the shine and 3 with the polish. Polish on a bare
// nail, or a coat the nail already has, changes no tag and runs no check.
TEST_F(NailCoatsTest, PolishNeedsTheShineAndNoNailIsCoatedTwice) {
    EXPECT_EQ(coats.tag(4), 1);
    coatAt(NailCoats::Polish, {800, 100});
    EXPECT_EQ(coats.tag(4), 1);
    EXPECT_EQ(checks, 0);
    coatAt(NailCoats::Shiner, {800, 100});
    EXPECT_EQ(coats.tag(4), 2);
    coatAt(NailCoats::Shiner, {800, 100});
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(trace.count("sound play Earring_Sound.mp3"), 1);
    coatAt(NailCoats::Polish, {800, 100});
    coatAt(NailCoats::Polish, {800, 100});
    EXPECT_EQ(coats.tag(4), 3);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(trace.count("sound play Flower_Sound.mp3"), 1);
    seconds(1.0);
    EXPECT_EQ(shines[3]->getOpacity(), 255);
    EXPECT_EQ(polishes[3]->getOpacity(), 255);
    EXPECT_EQ(shines[4]->getOpacity(), 0);
    EXPECT_EQ(coats.lastSparkle()->getPosition(), Vec2(800, 100));
    EXPECT_EQ(coats.lastSparkle()->getLocalZOrder(), 100);
    EXPECT_EQ(coats.count(0, NailCoats::Polish), 1);
    // Nail 4 has moved on to the polish and no longer counts as shined: count goes by the present
    // coat.
    EXPECT_EQ(coats.count(0, NailCoats::Shiner), 0);
}

TEST_F(NailCoatsTest, OneMoveCoatsEveryNailUnderItUnlessTheCheckParksTheProbe) {
    coatAt(NailCoats::Shiner, {210, 100});
    EXPECT_EQ(coats.tag(1), 2);
    EXPECT_EQ(coats.tag(2), 2);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(coats.count(0, NailCoats::Shiner), 2);

    // A check that ends the step parks the probe: the rest of the pass misses.
    probe->setPosition({210, 100});
    // The probe's place is read anew for each nail. Nail 1 takes its polish, the callback moves
    // the probe away, and nail 2 keeps tag 2 although it lay under the probe when the pass began.
    coats.coatHits(NailCoats::Polish, probe, [&] { probe->setPosition({5000, 5000}); });
    EXPECT_EQ(coats.tag(1), 3);
    EXPECT_EQ(coats.tag(2), 2);
    // The first argument is the number to count on from: 5 and the one polished nail make 6.
    EXPECT_EQ(coats.count(5, NailCoats::Polish), 6);
}

TEST_F(CarePiecesTest, HintMotionsComeBackToWhereTheyStarted) {
    Sprite* arrow = spriteAt({100, 200});
    arrow->runAction(jumpInPlaceForever());
    seconds(0.4);
    EXPECT_NEAR(arrow->getPositionY(), 215, 1);
    seconds(0.4);
    EXPECT_NEAR(arrow->getPositionY(), 200, 1);
    EXPECT_NEAR(arrow->getPositionX(), 100, 0.01);

    Sprite* hand = spriteAt({700, 910});
    hand->runAction(glideForever({370, 470}, {700, 910}, 0.7f));
    seconds(0.7);
    EXPECT_NEAR(hand->getPositionX(), 370, 5);
    seconds(0.7);
    EXPECT_NEAR(hand->getPositionX(), 700, 5);
    seconds(0.35);
    // Half-way along the third leg y is (910 + 470) / 2 = 690. The hand covers some 630 points a
    // second in y, so a tolerance of 12 is about 0.02 s of travel.
    EXPECT_NEAR(hand->getPositionY(), 690, 12);
}

}  // namespace
