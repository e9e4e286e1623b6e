// The leg spa's timed chains on the virtual clock: bandage and wax running
// beside play, cream and spray holding the scene still, and what they leave.
// Every injected touch also runs one frame.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "shell/GameState.h"
#include "spa/ToolChain.h"
#include "spa_leg_fixture.h"

using namespace engine;

namespace {

class LegChainsTest : public leg_test::LegSpaTest {
protected:
    void bandage(int k) {
        pickTool(7);
        moveTo(fingerFor(centreOf(leg->scratch(k)), {20, 80}));
    }
};

TEST_F(LegChainsTest, ABandageIsLaidAtOnceAndPlaysBesideTheGame) {
    goToPage(3);
    bandage(1);
    EXPECT_EQ(leg->scratch(1)->getTag(), 2);
    EXPECT_EQ(sounds("Slide.mp3"), 1);
    // The tool is free again at once; its icon never hid.
    EXPECT_EQ(leg->activeTool(), 0);
    EXPECT_EQ(leg->heldTool(7)->getPosition(), design(500000, 500000));
    EXPECT_TRUE(leg->toolDesk(7)->isVisible());
    Ref<Sprite> laid(leg->bandage(1));
    ASSERT_TRUE(laid);
    EXPECT_EQ(laid->getFileName(), "LS_Bandage_1.png");
    EXPECT_EQ(laid->getAnchorPoint(), Vec2(0.7f, 0.4f));
    EXPECT_EQ(laid->getPosition(), leg->scratch(1)->getPosition());
    EXPECT_EQ(laid->getLocalZOrder(), 7);
    EXPECT_FALSE(leg->listenersPaused());
    lift();

    // Play goes on: another pick and a page slide while it runs.
    pickTool(9);
    EXPECT_EQ(leg->activeTool(), 9);
    lift();
    goToPage(4);
    goToPage(3);
    EXPECT_EQ(leg->scratch(1)->getOpacity(), 255);
    seconds(0.9);  // 3.1 s after the bandage touched
    EXPECT_LT(leg->scratch(1)->getOpacity(), 255);
    seconds(0.35);
    EXPECT_EQ(laid->getFileName(), "LS_Bandage_2.png");
    seconds(0.3);
    EXPECT_EQ(laid->getFileName(), "LS_Bandage_3.png");
    EXPECT_EQ(laid->getParent(), leg);
    seconds(0.3);
    EXPECT_EQ(leg->scratch(1)->getOpacity(), 0);
    EXPECT_EQ(laid->getParent(), nullptr);
    EXPECT_EQ(leg->bandage(1), nullptr);
    EXPECT_EQ(leg->doneFlag(3), 0);  // scratch 2 still untreated
}

TEST_F(LegChainsTest, OverlappingBandageChainsBothFinishTheTask) {
    goToPage(3);
    bandage(1);
    lift();
    seconds(1);
    bandage(2);
    lift();
    EXPECT_EQ(ToolChain::running(leg), 2);
    seconds(3.1);  // the first chain ends with both scratches treated
    EXPECT_EQ(leg->doneFlag(3), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    seconds(1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);
    EXPECT_EQ(ToolChain::running(leg), 0);
}

TEST_F(LegChainsTest, WaxChainsRunSideBySideEachWithItsOwnStrip) {
    goToPage(3);
    for (int k = 1; k <= 4; ++k) {
        pickTool(9);
        moveTo(soloFinger(9, leg->hairPatch(k), patches(), {0, 90}));
        lift();
        EXPECT_EQ(leg->hairPatch(k)->getTag(), 2) << k;
    }
    EXPECT_EQ(ToolChain::running(leg), 4);
    for (int k = 1; k <= 4; ++k) {
        ASSERT_NE(leg->wax(k), nullptr);
        EXPECT_EQ(leg->wax(k)->getAnchorPoint(), Vec2(0.8f, 0.4f));
    }
    seconds(3.5);  // every input above took a frame too
    for (int k = 1; k <= 4; ++k) {
        ASSERT_NE(leg->wax(k), nullptr);
        EXPECT_NE(leg->wax(k)->getFileName(), "LS_Wax_1.png");
    }
    seconds(0.5);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(leg->wax(k), nullptr);
        EXPECT_EQ(leg->hairPatch(k)->getOpacity(), 0);
    }
    EXPECT_EQ(leg->doneFlag(5), 1);
}

TEST_F(LegChainsTest, TheCreamHoldsTheSceneStillWhileItTreatsOnePimple) {
    goToPage(3);
    pickTool(8);
    Vec2 onPimple = soloFinger(8, leg->pimple(2), pimples(), {-85, 130});
    moveTo(onPimple);
    EXPECT_EQ(leg->pimple(2)->getTag(), 2);
    EXPECT_EQ(leg->currentPimple(), 2);
    EXPECT_TRUE(leg->listenersPaused());
    EXPECT_FALSE(leg->hintArrows().running(HintArrows::kLeft));
    Sprite* cream = leg->heldTool(8);
    EXPECT_EQ(cream->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(cream->getPosition(), leg->pimple(2)->getPosition());
    // Neither a move, a tap on the desk nor the back key gets through.
    moveTo(onPimple + Vec2(50, 50));
    EXPECT_EQ(cream->getPosition(), leg->pimple(2)->getPosition());
    backKey();
    frames(1);
    EXPECT_FALSE(director().inTransition());
    seconds(1.0);
    EXPECT_FLOAT_EQ(cream->getRotation(), -90);
    EXPECT_EQ(sounds("Tap_1.mp3"), 1);
    ASSERT_NE(leg->creamDrop(), nullptr);
    EXPECT_EQ(leg->creamDrop()->getPosition(), leg->pimple(2)->getPosition());
    EXPECT_EQ(leg->creamDrop()->getLocalZOrder(), 7);
    seconds(1.0);
    EXPECT_FALSE(leg->listenersPaused());
    EXPECT_FLOAT_EQ(leg->creamDrop()->getScaleX(), sx());
    EXPECT_FLOAT_EQ(cream->getRotation(), 0);
    EXPECT_EQ(cream->getAnchorPoint(), Vec2(0.7f, 0.2f));
    EXPECT_EQ(cream->getPosition(), design(500000, 500000));
    EXPECT_TRUE(leg->toolDesk(8)->isVisible());
    EXPECT_EQ(leg->activeTool(), 0);
    seconds(2.05);
    EXPECT_EQ(leg->pimple(2)->getOpacity(), 0);
    EXPECT_EQ(leg->creamDrop()->getOpacity(), 0);
    lift();
    EXPECT_EQ(leg->doneFlag(4), 0);
}

TEST_F(LegChainsTest, ACreamMoveOverTwoPimplesTreatsOnlyTheFirst) {
    // Pimples 2 and 4 meet no other; move a pimple next to another so one
    // probe covers both, as close spots on a real leg picture can.
    const Vec2 home = leg->pimple(4)->getPosition();
    leg->pimple(4)->setPosition(leg->pimple(2)->getPosition() + Vec2(4, 0));
    goToPage(3);
    pickTool(8);
    moveTo(fingerFor(centreOf(leg->pimple(2)) + Vec2(2, 0), {-85, 130}));
    EXPECT_EQ(leg->pimple(2)->getTag(), 2);
    EXPECT_EQ(leg->pimple(4)->getTag(), 1);  // left for its own chain
    seconds(2.1);
    lift();
    EXPECT_EQ(ToolChain::running(leg), 0);
    leg->pimple(4)->setPosition(home);
    creamOn(4);
    creamOn(1);
    creamOn(3);
    EXPECT_EQ(leg->doneFlag(4), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
}

TEST_F(LegChainsTest, TheSprayRunsUnderTheCanBesideItsAreaThenRestsItLower) {
    goToPage(4);
    pickTool(11);
    moveTo(soloFinger(11, leg->maskOverlay(2), masks(), {-10, 140}));
    EXPECT_EQ(leg->sprayedArea(), 2);
    EXPECT_EQ(leg->maskOverlay(2)->getTag(), 2);
    EXPECT_TRUE(leg->listenersPaused());
    Sprite* can = leg->heldTool(11);
    EXPECT_EQ(can->getAnchorPoint(), Vec2(0.1f, 0.9f));
    EXPECT_EQ(can->getPosition(), leg->maskOverlay(2)->getPosition() + Vec2(50 * sx(), 0));
    EXPECT_EQ(leg->sprayParticle(), nullptr);
    seconds(0.25);
    ASSERT_NE(leg->sprayParticle(), nullptr);
    EXPECT_EQ(leg->sprayParticle()->getParent(), can);
    EXPECT_EQ(leg->sprayParticle()->getPosition(), Vec2(21, 155));
    EXPECT_EQ(leg->sprayParticle()->getLocalZOrder(), 100);
    EXPECT_EQ(VocalSoundFlag, 1);
    EXPECT_EQ(sounds("Shower.mp3"), 1);
    seconds(3.0);
    EXPECT_FALSE(leg->listenersPaused());
    EXPECT_TRUE(can->getChildren().empty());
    EXPECT_EQ(can->getAnchorPoint(), Vec2(0.5f, 0.2f));
    EXPECT_EQ(can->getPosition(), design(500000, 500000));
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_EQ(leg->activeTool(), 0);
    lift();
    EXPECT_EQ(leg->doneFlag(7), 0);
    sprayOn(1);
    EXPECT_EQ(leg->doneFlag(7), 1);
    EXPECT_EQ(leg->heldTool(11)->getAnchorPoint(), Vec2(0.5f, 0.2f));  // it stays lower from now on
}

TEST_F(LegChainsTest, ASprayMoveOverBothAreasSpraysOnceFromBesideTheSecond) {
    // The areas moved together so that one probe covers both.
    Sprite* right = leg->maskOverlay(1);
    Sprite* left = leg->maskOverlay(2);
    left->setPosition(right->getPosition() + Vec2(4, 0));
    goToPage(4);
    pickTool(11);
    moveTo(fingerFor(centreOf(right) + Vec2(2, 0), {-10, 140}));
    EXPECT_EQ(right->getTag(), 2);
    EXPECT_EQ(left->getTag(), 2);
    EXPECT_EQ(leg->sprayedArea(), 2);
    EXPECT_EQ(ToolChain::running(leg), 1);
    EXPECT_EQ(leg->heldTool(11)->getPosition(), left->getPosition() + Vec2(50 * sx(), 0));
    seconds(3.3);
    EXPECT_EQ(ToolChain::running(leg), 0);
    EXPECT_FALSE(leg->listenersPaused());
    EXPECT_EQ(leg->doneFlag(7), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    EXPECT_EQ(sounds("Shower.mp3"), 1);
    EXPECT_EQ(VocalSoundFlag, 0);
    lift();
    // The can answers again after the one pass.
    EXPECT_EQ(leg->activeTool(), 0);
    pickTool(11);
    EXPECT_EQ(leg->activeTool(), 11);
    lift();
}

TEST_F(LegChainsTest, LeavingTheSceneMidSprayStopsItsLoop) {
    goToPage(4);
    pickTool(11);
    moveTo(soloFinger(11, leg->maskOverlay(1), masks(), {-10, 140}));
    seconds(0.5);
    ASSERT_EQ(VocalSoundFlag, 1);
    const std::string loopId = "id=" + std::to_string(VocalSound);
    // The menu answers during the pause: home, through its fade.
    leg->HomeMethod(nullptr);
    settle();
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_EQ(trace.count("sound stop " + loopId), 1);
    seconds(4);  // the unfinished chain never comes back
    EXPECT_EQ(trace.count("sound play Shower.mp3"), 1);
}

}  // namespace
