// The arm spa's timed tools on the virtual clock: the popping with its
// input pause and its one pimple at a time, the soother after the pop, the
// trimmer's re-arm, and the spray over the two hair-dust patches. Every
// injected touch also runs one frame.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "shell/GameState.h"
#include "spa_arm_fixture.h"

using namespace engine;

namespace {

class ArmTimedTest : public arm_test::ArmSpaTest {
protected:
    // Unscaled particle bursts on the layer at this point, z 100.
    int burstsAt(Vec2 place) const {
        int n = 0;
        for (Node* c : arm->getChildren())
            n += dynamic_cast<ParticleSystem*>(c) && c->getPosition() == place && c->getLocalZOrder() == 100 &&
                         c->getScaleX() == 1
                     ? 1
                     : 0;
        return n;
    }
};

TEST_F(ArmTimedTest, APopHoldsTheSceneTwoSecondsGrowsTheMarkAndHandsThePopperBack) {
    goToPage(3);
    pickTool(7);
    const Vec2 spot = arm->marks().mark(3)->getPosition();
    moveTo(fingerOn(7, spot));
    EXPECT_TRUE(arm->marks().popped(3));
    EXPECT_EQ(arm->marks().markState(3), 1);
    EXPECT_EQ(arm->marks().current(), 3);
    EXPECT_FALSE(arm->toolDesk(7)->isVisible());
    frames(1);  // the popping starts on the next frame
    EXPECT_TRUE(arm->listenersPaused());
    EXPECT_EQ(sounds("Pimple Burst.mp3"), 1);
    Sprite* popper = arm->heldTool(7);
    EXPECT_EQ(popper->getAnchorPoint(), Vec2(0.6f, 0.9f));
    EXPECT_EQ(popper->getPosition(), arm->marks().pimple(3)->getPosition());
    // Neither a move, the lift nor the back key gets through.
    moveTo(fingerOn(7, arm->marks().mark(4)->getPosition()));
    EXPECT_FALSE(arm->marks().popped(4));
    EXPECT_EQ(popper->getPosition(), arm->marks().pimple(3)->getPosition());
    lift();
    backKey();
    frames(1);
    EXPECT_FALSE(director().inTransition());
    seconds(0.6);
    EXPECT_EQ(arm->marks().pimple(3)->getFileName(), "Spa_Pimple_3.png");
    EXPECT_GT(arm->marks().mark(3)->getScaleX(), 0);
    seconds(0.9);
    EXPECT_EQ(arm->marks().pimple(3)->getFileName(), "Spa_Pimple_5.png");
    EXPECT_TRUE(arm->listenersPaused());
    seconds(0.5);  // 2 s after the start
    EXPECT_FALSE(arm->listenersPaused());
    EXPECT_FLOAT_EQ(arm->marks().mark(3)->getScaleX(), sx());
    EXPECT_EQ(arm->marks().pimple(3)->getPosition(), design(200000, 200000));
    EXPECT_EQ(arm->marks().mark(3)->getPosition(), spot);  // the mark stays
    EXPECT_EQ(arm->marks().current(), 0);
    EXPECT_EQ(popper->getAnchorPoint(), Vec2(0.6f, 0.1f));
    EXPECT_EQ(popper->getPosition(), design(500000, 500000));
    EXPECT_TRUE(arm->toolDesk(7)->isVisible());
    EXPECT_EQ(arm->activeTool(), 0);
    // The finger's later moves find no tool held.
    moveTo(fingerOn(7, arm->marks().mark(4)->getPosition()));
    EXPECT_FALSE(arm->marks().popped(4));
    EXPECT_EQ(arm->doneFlag(4), 0);
    popAll();
    EXPECT_EQ(arm->doneFlag(4), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
}

TEST_F(ArmTimedTest, APopperMoveOverTwoPimplesPopsTheFirstAndLeavesTheOtherForItsOwnPop) {
    // The spots lie apart on the arm; bring mark 2 next to mark 1 so that
    // one probe covers both, as other pictures could.
    const Vec2 home = arm->marks().mark(2)->getPosition();
    arm->marks().mark(2)->setPosition(arm->marks().mark(1)->getPosition() + Vec2(4, 0));
    goToPage(3);
    pickTool(7);
    moveTo(fingerOn(7, arm->marks().mark(1)->getPosition() + Vec2(2, 0)));
    // Before the popping starts, a second move in the same touch: ignored.
    moveTo(fingerOn(7, arm->marks().mark(2)->getPosition()) + Vec2(1, 0));
    EXPECT_TRUE(arm->marks().popped(1));
    EXPECT_FALSE(arm->marks().popped(2));
    EXPECT_EQ(arm->marks().markState(2), 0);
    EXPECT_EQ(arm->marks().current(), 1);
    seconds(2.1);
    lift();
    EXPECT_FLOAT_EQ(arm->marks().mark(2)->getScaleX(), 0);
    arm->marks().mark(2)->setPosition(home);
    popAll();
    // Every pimple popped once, each with its own popping and grown mark.
    EXPECT_EQ(sounds("Pimple Burst.mp3"), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(arm->marks().pimple(k)->getPosition(), design(200000, 200000)) << k;
        EXPECT_FLOAT_EQ(arm->marks().mark(k)->getScaleX(), sx()) << k;
    }
    EXPECT_EQ(arm->doneFlag(4), 1);
}

TEST_F(ArmTimedTest, TheSootherFadesOnlyMarksWhosePimpleIsPopped) {
    goToPage(3);
    pickTool(8);
    moveTo(fingerOn(8, arm->marks().mark(4)->getPosition()));  // unpopped: a point in state 0
    EXPECT_EQ(arm->marks().markState(4), 0);
    EXPECT_EQ(sounds("Slide.mp3"), 0);
    EXPECT_TRUE(arm->toolDesk(8)->isVisible());  // it keeps its icon
    lift();
    popAll();
    seconds(0.1);
    pickTool(8);
    // On the grown mark below its spot, clear of mark 3.
    const Vec2 onMark4 = fingerOn(8, arm->marks().mark(4)->getPosition() + Vec2(40, -100));
    moveTo(onMark4);
    EXPECT_EQ(arm->marks().markState(3), 1);
    EXPECT_EQ(arm->marks().markState(4), 2);
    EXPECT_EQ(sounds("Slide.mp3"), 1);
    moveTo(onMark4 + Vec2(1, 0));  // soothed once only
    EXPECT_EQ(sounds("Slide.mp3"), 1);
    seconds(1.05);
    EXPECT_EQ(arm->marks().mark(4)->getOpacity(), 0);
    EXPECT_EQ(arm->doneFlag(5), 0);
    for (int k = 1; k <= 3; ++k) moveTo(fingerOn(8, centreOf(arm->marks().mark(k))));
    lift();
    EXPECT_EQ(arm->doneFlag(5), 1);
}

TEST_F(ArmTimedTest, TheTrimmerCutsOnePiecePerHalfSecondAndEitherArmFinishesTheTask) {
    goToPage(3);
    pickTool(9);
    const Vec2 onLeft = fingerOn(9, centreOf(arm->hairPiece(1, 1)));
    moveTo(onLeft);
    EXPECT_TRUE(arm->hairCut(1, 1));
    EXPECT_FALSE(arm->trimmerArmed());
    EXPECT_EQ(sounds("Twizzer.mp3"), 1);
    EXPECT_FALSE(arm->hintArrows(9).arrow(HintArrows::kLeft)->isVisible());
    const float startY = arm->hairPiece(1, 1)->getPositionY();
    // Moving on over the arm cuts nothing until the re-arm.
    for (int i = 0; i < 25; ++i) moveTo(onLeft + Vec2(float(i % 2 + 1), 0));
    EXPECT_FALSE(arm->hairCut(1, 2));
    seconds(0.1);  // 0.5 s after the cut
    EXPECT_TRUE(arm->trimmerArmed());
    moveTo(onLeft);
    EXPECT_TRUE(arm->hairCut(1, 2));
    EXPECT_FALSE(arm->hairCut(1, 3));
    seconds(0.6);
    EXPECT_NEAR(arm->hairPiece(1, 1)->getPositionY(), startY - 1024, 1e-3);  // fallen off screen
    lift();
    trimArm(1);
    EXPECT_EQ(arm->doneFlag(3), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    EXPECT_FALSE(arm->hairCut(2, 1));
    trimArm(2);  // the second arm repeats the feedback
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);
    EXPECT_EQ(sounds("Twizzer.mp3"), 14);
}

TEST_F(ArmTimedTest, TheSprayTreatsEachPatchByItselfAndStopsItsLoopAfterThePass) {
    goToPage(4);
    pickTool(11);
    moveTo(fingerOn(11, centreOf(arm->hairDust(1))));
    EXPECT_EQ(arm->spraySide(), 1);
    EXPECT_EQ(arm->hairDust(1)->getTag(), 2);
    EXPECT_TRUE(arm->listenersPaused());
    Sprite* can = arm->heldTool(11);
    EXPECT_EQ(can->getAnchorPoint(), Vec2(0.1f, 0.8f));
    EXPECT_TRUE(can->isFlippedX());
    EXPECT_EQ(can->getPosition(), arm->hairDust(1)->getPosition() - Vec2(100 * sx(), 0));
    ASSERT_NE(arm->sprayParticle(), nullptr);
    EXPECT_EQ(arm->sprayParticle()->getParent(), can);
    EXPECT_EQ(arm->sprayParticle()->getPosition(), Vec2(40, 154));
    EXPECT_FLOAT_EQ(arm->sprayParticle()->getRotation(), 180);
    EXPECT_EQ(VocalSoundFlag, 1);
    EXPECT_FALSE(arm->hintArrows(11).running(HintArrows::kRight));
    const std::string loopId = "id=" + std::to_string(VocalSound);
    lift();  // not delivered
    seconds(1.0);
    EXPECT_GT(arm->hairDust(1)->getOpacity(), 0);
    seconds(1.0);
    EXPECT_FALSE(arm->listenersPaused());
    EXPECT_EQ(arm->hairDust(1)->getOpacity(), 0);
    EXPECT_EQ(arm->sprayParticle(), nullptr);
    EXPECT_TRUE(can->getChildren().empty());
    EXPECT_FALSE(can->isFlippedX());
    EXPECT_EQ(can->getAnchorPoint(), Vec2(0.5f, 0.2f));
    EXPECT_EQ(can->getPosition(), design(500000, 500000));
    EXPECT_TRUE(arm->toolDesk(11)->isVisible());
    EXPECT_EQ(arm->activeTool(), 0);
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_EQ(trace.count("sound stop " + loopId), 1);
    EXPECT_EQ(arm->doneFlag(7), 0);
    EXPECT_EQ(burstsAt(arm->hairDust(1)->getPosition()), 1);  // the small burst, no feedback
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 0);

    pickTool(11);
    moveTo(fingerOn(11, centreOf(arm->hairDust(1))));  // sprayed already
    EXPECT_FALSE(arm->listenersPaused());
    moveTo(fingerOn(11, centreOf(arm->hairDust(2))));
    EXPECT_EQ(arm->spraySide(), 2);
    EXPECT_FALSE(can->isFlippedX());
    EXPECT_EQ(can->getPosition(), arm->hairDust(2)->getPosition() + Vec2(100 * sx(), 0));
    EXPECT_EQ(arm->sprayParticle()->getPosition(), Vec2(7, 154));
    seconds(2.05);
    lift();
    EXPECT_EQ(arm->doneFlag(7), 1);
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_EQ(sounds("Shower.mp3"), 2);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    EXPECT_EQ(burstsAt(arm->hairDust(2)->getPosition()), 0);  // the feedback instead
}

TEST_F(ArmTimedTest, LeavingTheSceneMidSprayStopsItsLoopForGood) {
    goToPage(4);
    pickTool(11);
    moveTo(fingerOn(11, centreOf(arm->hairDust(2))));
    ASSERT_EQ(VocalSoundFlag, 1);
    // The menu answers during the pause: home, through its fade.
    arm->HomeMethod(nullptr);
    settle();
    EXPECT_EQ(VocalSoundFlag, 0);
    seconds(3);
    EXPECT_EQ(sounds("Shower.mp3"), 1);
}

}  // namespace
