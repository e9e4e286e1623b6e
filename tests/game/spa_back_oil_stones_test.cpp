// The back spa's page-5 chains on the virtual clock: the oil pour and its
// rubbing mode (with the bottle closed once the oil is done), the hot
// stones laid in order, their rest on the clock and their way back to the
// plate. Both waits hold the scene's input and its back key.
#include <gtest/gtest.h>

#include "shell/GameState.h"
#include "spa_back_fixture.h"

using namespace engine;

namespace {

class BackOilStonesTest : public back_test::BackSpaTest {
protected:
    void SetUp() override {
        BackSpaTest::SetUp();
        goToPage(5);
    }
    // Just started: on its way from `from` to `to`, then there in 0.5 s.
    void expectGliding(Vec2 from, Vec2 to) {
        Vec2 h = back->hintHand()->getPosition();
        EXPECT_LT((h - from).length(), (to - from).length() * 0.25f);
        seconds(0.45);
        EXPECT_LT((back->hintHand()->getPosition() - to).length(), (to - from).length() * 0.25f);
    }
    bool handParked() const { return back->hintHand()->getPosition() == design(5000000, 5000000); }
    // Taps the next arrow and a desk icon: nothing may answer in a mode.
    void expectDeskDead() {
        const int clicks = sounds("Click_1.mp3");
        tapNode(back->pager().arrow(ToolDeskPager::kBack));
        tapNode(back->toolDesk(12));
        EXPECT_EQ(sounds("Click_1.mp3"), clicks);
        EXPECT_EQ(back->currentPage(), 5);
        EXPECT_NE(back->activeTool(), 12);
    }
};

TEST_F(BackOilStonesTest, TheBottlePointsTheHandAtTheTargetUntilItIsPutBack) {
    pickTool(10);
    EXPECT_EQ(back->hintHand()->getPosition(), design(384, 400));
    seconds(0.5);
    EXPECT_NEAR(back->hintHand()->getScaleX(), 0.9f * sx(), 1e-3);
    moveTo(design(600, 700));
    EXPECT_FALSE(back->toolDesk(10)->isVisible());
    lift();
    EXPECT_TRUE(handParked());
    EXPECT_FLOAT_EQ(back->hintHand()->getScaleX(), sx());
    pickTool(10);
    EXPECT_FALSE(handParked());
    lift();
}

TEST_F(BackOilStonesTest, ThePourHoldsTheSceneThenAFingerStillDownRubsTheOilIn) {
    pickTool(10);
    moveTo(fingerFor(centreOf(back->oilTarget()), {-40, 150}));
    EXPECT_EQ(sounds("Eye mask.mp3"), 1);
    const int pourSound = VocalSound;
    EXPECT_TRUE(back->listenersPaused());
    EXPECT_TRUE(handParked());
    EXPECT_EQ(back->heldTool(10)->getAnchorPoint(), Vec2(0.1f, 1));
    EXPECT_EQ(back->heldTool(10)->getPosition(), back->oilTarget()->getPosition());
    backKey();
    seconds(0.95);
    EXPECT_EQ(back->oilDrop()->getScaleX(), 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(back->heldTool(10)->getRotation(), -90);
    EXPECT_GT(back->oilDrop()->getScaleX(), 0);
    seconds(0.6);
    EXPECT_EQ(trace.count("scene Level_Screen"), 0);
    EXPECT_FALSE(back->listenersPaused());
    EXPECT_FLOAT_EQ(back->oilDrop()->getScaleX(), sx());
    EXPECT_FALSE(audio().isPlaying(unsigned(pourSound)));
    EXPECT_EQ(VocalSoundFlag, 0);
    // The rubbing mode: the bottle back on the desk, the hand gliding.
    EXPECT_FALSE(back->toolsReady());
    EXPECT_EQ(back->pageOrMode(), Back_Spa::kOilRubbing);
    EXPECT_EQ(back->activeTool(), 101);
    EXPECT_EQ(back->heldTool(10)->getRotation(), 0);
    EXPECT_EQ(back->heldTool(10)->getAnchorPoint(), Vec2(0.5f, 0.2f));
    EXPECT_EQ(back->heldTool(10)->getPosition(), design(500000, 500000));
    EXPECT_TRUE(back->toolDesk(10)->isVisible());
    expectGliding(design(384, 500), design(384, 300));

    // The finger never lifted: its moves in the sheen count at once.
    Vec2 sheen = centreOf(back->oilSheen());
    stroke(sheen, 10);
    EXPECT_TRUE(handParked());
    EXPECT_EQ(back->oilSheen()->getOpacity(), 10);
    EXPECT_EQ(back->oilDrop()->getOpacity(), 245);
    moveTo(design(700, 980));  // outside the sheen: no count
    EXPECT_EQ(back->oilSheen()->getOpacity(), 10);
    lift();
    EXPECT_EQ(back->activeTool(), 0);
    stroke(sheen, 5);  // no finger down on the sheen: nothing
    EXPECT_EQ(back->oilSheen()->getOpacity(), 10);
    expectDeskDead();
    press(sheen);
    stroke(sheen, 245);
    // Full: the normal mode on page 5, the oil task done.
    EXPECT_TRUE(back->toolsReady());
    EXPECT_EQ(back->pageOrMode(), 5);
    EXPECT_EQ(back->oilDrop()->getOpacity(), 0);
    EXPECT_EQ(back->doneFlag(4), 1);
    lift(sheen);
    seconds(1.1);
    EXPECT_EQ(back->oilSheen()->getOpacity(), 0);
}

TEST_F(BackOilStonesTest, OnceTheOilIsDoneTheBottleNoLongerAnswersSoNoSecondPourCanLockTheScene) {
    oilTask();
    ASSERT_EQ(back->doneFlag(4), 1);
    const int picks = sounds("Oil_S.mp3");
    pickTool(10);
    EXPECT_EQ(back->activeTool(), 0);
    EXPECT_EQ(sounds("Oil_S.mp3"), picks);
    moveTo(fingerFor(centreOf(back->oilTarget()), {-40, 150}));
    seconds(2.1);
    lift();
    EXPECT_EQ(sounds("Eye mask.mp3"), 1);
    EXPECT_TRUE(back->toolsReady());
    EXPECT_EQ(back->pageOrMode(), 5);
    // The desk still answers: the stones go on.
    pickTool(12);
    EXPECT_EQ(back->activeTool(), 12);
    lift();
}

TEST_F(BackOilStonesTest, EachPickLaysTheNextStoneOnlyOnTheSpotTheHintShows) {
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        pickTool(12);
        EXPECT_EQ(back->stoneHint()->getPosition(), back->backStone(k)->getPosition());
        EXPECT_TRUE(back->toolDesk(12)->isVisible());
        // Over another stone's spot: nothing is laid.
        const int other = k <= 3 ? 5 : 1;
        moveTo(fingerFor(centreOf(back->backStone(other)), {0, 50}));
        EXPECT_EQ(back->nextStone(), k);
        // Between this stone and the next, both under the probe: only this one.
        Vec2 between = (centreOf(back->backStone(k)) + centreOf(back->backStone(k == 5 ? 4 : k + 1))) * 0.5f;
        moveTo(fingerFor(between, {0, 50}));
        EXPECT_TRUE(back->backStone(k)->isVisible());
        EXPECT_EQ(back->nextStone(), k + 1);
        if (k < 5) {
            EXPECT_FALSE(back->backStone(k + 1)->isVisible());
        }
        EXPECT_EQ(back->activeTool(), 0);
        EXPECT_EQ(back->heldTool(12)->getPosition(), design(500000, 500000));
        EXPECT_EQ(back->stoneHint()->getPosition(), design(500000, 500000));
        lift();
    }
    EXPECT_EQ(sounds("Slide.mp3"), 5);
}

TEST_F(BackOilStonesTest, TheStonesRestTwoSecondsOnTheClockWithInputHeld) {
    for (int k = 1; k <= 5; ++k) layStone(k);
    const Sprite* clock = back->clock().clock();
    EXPECT_EQ(clock->getPosition(), design(1418, 400));
    seconds(0.15);
    EXPECT_EQ(clock->getPosition(), design(650, 400));
    EXPECT_TRUE(back->listenersPaused());
    backKey();
    tapNode(back->toolDesk(12));
    seconds(0.9);
    EXPECT_NEAR(back->clock().hand()->getRotation(), 180, 20);
    EXPECT_EQ(trace.count("scene Level_Screen"), 0);
    EXPECT_EQ(back->activeTool(), 0);
    seconds(1.05);
    EXPECT_FLOAT_EQ(back->clock().hand()->getRotation(), 360);
    EXPECT_FALSE(back->listenersPaused());
    EXPECT_EQ(clock->getPosition(), design(1418, 400));
    EXPECT_FALSE(back->toolsReady());
    EXPECT_EQ(back->pageOrMode(), Back_Spa::kStoneRemoval);
    EXPECT_EQ(back->nextStone(), 1);
    EXPECT_EQ(back->stonePlate()->getPosition(), design(650, 300));
    EXPECT_EQ(back->plateTarget()->getPosition(), design(650, 300));
    expectGliding(design(384, 580), design(650, 300));
}

TEST_F(BackOilStonesTest, AStoneReleasedShortReturnsAndTheFifthOnThePlateEndsTheTask) {
    layAllStones();
    expectDeskDead();
    // Taken, dragged part of the way, let go: back on its spot.
    press(centreOf(back->backStone(3)));
    EXPECT_EQ(back->activeTool(), Back_Spa::kStoneRemoval + 3);
    EXPECT_TRUE(handParked());
    EXPECT_EQ(sounds("Tap_Sound.mp3"), 1);
    moveTo(design(500, 700));
    EXPECT_EQ(back->backStone(3)->getPosition(), design(500, 700));
    lift(design(500, 700));
    EXPECT_EQ(back->backStone(3)->getPosition(), design(384, 420));
    EXPECT_EQ(back->activeTool(), 0);
    EXPECT_FALSE(back->stonePlaced(3));

    // Any order onto the plate.
    for (int k : {3, 1, 5, 2}) {
        stoneToPlate(k);
        EXPECT_TRUE(back->stonePlaced(k));
        EXPECT_TRUE(back->plateStone(k)->isVisible());
        EXPECT_EQ(back->backStone(k)->getPosition(), design(500000, 500000));
    }
    EXPECT_EQ(sounds("towel touch.mp3"), 4);
    EXPECT_FALSE(back->toolsReady());
    stoneToPlate(4);
    EXPECT_TRUE(back->toolsReady());
    EXPECT_EQ(back->pageOrMode(), 5);
    EXPECT_EQ(back->stonePlate()->getPosition(), design(200000, 200000));
    EXPECT_EQ(back->doneFlag(6), 1);

    // Picked again: no hint on screen and nothing to lay.
    pickTool(12);
    EXPECT_EQ(back->stoneHint()->getPosition(), design(500000, 500000));
    for (int k = 1; k <= 5; ++k) moveTo(fingerFor(design(384, 660 - 80.0f * float(k)), {0, 50}));
    EXPECT_EQ(back->nextStone(), 1);
    lift();
    seconds(2.5);
    EXPECT_TRUE(back->toolsReady());
}

}  // namespace

namespace {

// What a player (or a pause timer) may start in the 0.1 s between the fifth
// stone and the clock: none of it may outlive the rest or cut it short.
enum class GapTry { SlideBack, HoldBottle, PourOil, ShortPause };

class BackStoneGapTest : public back_test::BackSpaTest, public testing::WithParamInterface<GapTry> {};

TEST_P(BackStoneGapTest, NothingStartedBeforeTheRestOutlivesItOrEndsItEarly) {
    goToPage(5);
    for (int k = 1; k <= 5; ++k) layStone(k);
    const int clicks = sounds("Click_1.mp3");
    switch (GetParam()) {
        case GapTry::SlideBack: tapNode(back->pager().arrow(ToolDeskPager::kBack)); break;
        case GapTry::HoldBottle:
            pickTool(10);
            moveTo(design(600, 700));
            break;
        case GapTry::PourOil:
            pickTool(10);
            moveTo(fingerFor(centreOf(back->oilTarget()), {-40, 150}));
            break;
        case GapTry::ShortPause: back->Touch_Pause(1.0f); break;
    }
    seconds(1.2);
    EXPECT_TRUE(back->listenersPaused());
    backKey();
    seconds(1.0);
    ASSERT_EQ(trace.count("scene Level_Screen"), 0);
    // The removal mode on page 5, nothing held, nothing poured.
    EXPECT_FALSE(back->listenersPaused());
    EXPECT_EQ(back->pageOrMode(), Back_Spa::kStoneRemoval);
    EXPECT_EQ(back->currentPage(), 5);
    EXPECT_EQ(back->activeTool(), 0);
    EXPECT_EQ(sounds("Click_1.mp3"), clicks);
    EXPECT_EQ(sounds("Eye mask.mp3"), 0);
    EXPECT_EQ(back->oilDrop()->getScaleX(), 0);
    for (int k : {10, 12}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back->heldTool(k)->getPosition(), design(500000, 500000));
        EXPECT_TRUE(back->toolDesk(k)->isVisible());
    }
    lift();
    // The stones still go back to the plate.
    for (int k = 1; k <= 5; ++k) stoneToPlate(k);
    EXPECT_EQ(back->doneFlag(6), 1);
    EXPECT_EQ(back->pageOrMode(), 5);
}

INSTANTIATE_TEST_SUITE_P(Gap, BackStoneGapTest,
                         testing::Values(GapTry::SlideBack, GapTry::HoldBottle, GapTry::PourOil, GapTry::ShortPause));

}  // namespace
