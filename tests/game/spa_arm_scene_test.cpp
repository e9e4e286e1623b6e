// The arm spa as it opens, its blinking eyes, its desk pages, and the tool
// picks with their sounds and each tool's own hint arrows.
#include <gtest/gtest.h>

#include "shell/GameState.h"
#include "shell/LevelScenes.h"
#include "spa_arm_fixture.h"

using namespace engine;

namespace {

// Checks the arm spa at rest and at the moment a tool is picked, before most of the treatment
// starts. The tests share the scene that the fixture opens, go to a tool's page, press its icon
// and compare sounds, held tool and hint arrows, then lift the finger to put the tool back. A pick
// works only on the tool's own page and while input is not paused, so page changes come first and
// their slide has to end.
class ArmSceneTest : public arm_test::ArmSpaTest {};

TEST_F(ArmSceneTest, OpensWithBothArmsUntreatedAndEveryTargetInItsPlace) {
    const Vec2 mid{0.5f, 0.5f}, bottom{0.5f, 0};
    // Each row gives the sprite, its picture, anchor, place in design units and drawing order.
    // Mark 2 and pimple 2 share one place, because the mark grows where the pimple was.
    const spa_test::PlacedSprite rows[] = {
        {arm->background(), "BSpa_BG.png", mid, {384, 512}, 0, -1},
        {arm->body(), "ASpa_Body.png", bottom, {384, 0}, 0, -1},
        {arm->closedEyes(), "ASpa_Close_eye.png", bottom, {384, 0}, 5, -1},
        {arm->maskOverlay(1), "AS_Lotion_Mask_1.png", mid, {177, 635}, 2, -1},
        {arm->maskOverlay(2), "AS_Lotion_Mask_2.png", mid, {585, 638}, 2, -1},
        {arm->armDust(1), "AS_Arm_Dust_1.png", mid, {150, 645}, 4, -1},
        {arm->armDust(2), "AS_Arm_Dust_2.png", mid, {564, 615}, 4, -1},
        {arm->hairDust(1), "AS_Hair_Dust_2.png", mid, {214, 433}, 4, 1},
        {arm->hairDust(2), "AS_Hair_Dust_1.png", mid, {551, 433}, 4, 1},
        {arm->plates().plate(1), "Soap_Plate.png", mid, {223, 493}, 5, 0},
        {arm->plates().plate(2), "Soap_Plate.png", mid, {550, 496}, 5, 0},
        {arm->marks().mark(2), "BSpa_Rush.png", {0.5f, 1}, {190, 674}, 4, -1},
        {arm->marks().pimple(2), "Spa_Pimple_1.png", {0.4f, 0.5f}, {190, 674}, 4, -1},
        {arm->marks().pimple(3), "Spa_Pimple_1.png", {0.4f, 0.5f}, {534, 557}, 4, -1},
        {arm->hairPiece(1, 7), "AS_Hair_Cut_7.png", {0.4f, 0.5f}, {205, 433}, 4, -1},
        {arm->hairPiece(2, 3), "AS_Hair_Cut_3.png", {0.4f, 0.5f}, {551, 433}, 4, -1},
        {arm->drops().drop(1), "Spa_Drop.png", {0.5f, 1}, {218, 397}, 5, -1},
        {arm->drops().drop(15), "Spa_Drop.png", {0.5f, 1}, {579, 531}, 5, -1},
        {arm->deskDecor(), "AS_Tool_desk_4x.png", bottom, {938, 20}, 6, -1},
        {arm->nextButton(), "next.png", mid, {900, 800}, 50, 1},
    };
    expectPlaced(rows);
    // The eyelash is the body's own child, in its unscaled space.
    EXPECT_EQ(arm->eyelash()->getParent(), arm->body());
    EXPECT_EQ(arm->eyelash()->getPosition(), Vec2(323.5f, 0));
    EXPECT_TRUE(arm->hairPiece(2, 1)->isFlippedX());
    EXPECT_FALSE(arm->hairPiece(1, 1)->isFlippedX());
    // A mark is a point on its spot until it grows.
    EXPECT_EQ(arm->marks().mark(1)->getBoundingBox().size.width, 0);
    EXPECT_FLOAT_EQ(arm->drops().drop(4)->getScaleX(), 0);
    // The plates are in place from the start but fully transparent.
    EXPECT_EQ(arm->plates().plate(1)->getOpacity(), 0);
    EXPECT_EQ(arm->canvas().canvas()->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(arm->canvas().brush()->getScaleX(), 1.2f * sx());
    // On the first page the back arrow is dimmed, as the forward arrow is on the last page.
    EXPECT_EQ(arm->pager().arrow(ToolDeskPager::kBack)->getOpacity(), 100);
    EXPECT_TRUE(arm->trimmerArmed());
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(arm->doneFlag(k), 0);
    // Ties the scene to the level table: level 5 must lead to this class.
    EXPECT_EQ(levelSceneFactory(5), &Arm_Spa::createScene);
}

TEST_F(ArmSceneTest, TargetsDrawInOneIndexedPass) {
    // The expected order is the four dust sprites, then for each k its mark and pimple, while k is
    // at most 4, and the two arms' hair pieces. That makes 4 + 8 + 14 = 26 nodes.
    std::vector<const Node*> want{arm->armDust(1), arm->armDust(2), arm->hairDust(1), arm->hairDust(2)};
    for (int k = 1; k <= 7; ++k) {
        if (k <= 4) want.insert(want.end(), {arm->marks().mark(k), arm->marks().pimple(k)});
        want.insert(want.end(), {arm->hairPiece(1, k), arm->hairPiece(2, k)});
    }
    std::vector<const Node*> z4;
    for (const Node* c : arm->getChildren())
        if (c->getLocalZOrder() == 4) z4.push_back(c);
    EXPECT_EQ(z4, want);
}

TEST_F(ArmSceneTest, TheEyesCloseForAFifthOfASecondEveryThreeSeconds) {
    // The fixture already waited the first half second.
    frames(1);
    EXPECT_TRUE(arm->closedEyes()->isVisible());
    EXPECT_FALSE(arm->eyelash()->isVisible());
    seconds(0.2);
    EXPECT_FALSE(arm->closedEyes()->isVisible());
    EXPECT_TRUE(arm->eyelash()->isVisible());
    // Paused input does not stop it.
    arm->Touch_Pause(5);
    // The three seconds run from the reopening, so a full cycle takes about 3.2 s. If they ran
    // from the last closing, the eyes would be shut at this point, some 3.15 s after it.
    seconds(2.95);
    EXPECT_FALSE(arm->closedEyes()->isVisible());
    seconds(0.1);
    EXPECT_TRUE(arm->closedEyes()->isVisible());
}

TEST_F(ArmSceneTest, ToolsSitOnTheirPagesAndSlideInOnlyWithTheirPage) {
    // The first two numbers are the tool and its page: three tools on each of pages 1 to 3 and two
    // on page 4.
    const spa_test::DeskToolRow tools[] = {{1, 1, 170, {0.5f, 0}, 0},       {2, 1, 384, {0.7f, 0.1f}, 1},
                                           {3, 1, 590, {0.5f, 0.5f}, 1.5f}, {4, 2, 200, {0.8f, 0.2f}, 0},
                                           {5, 2, 384, {0.7f, 0.1f}, 1},    {6, 2, 590, {0.5f, 0.5f}, 1.5f},
                                           {7, 3, 170, {0.6f, 0.1f}, 0.3f}, {8, 3, 384, {0.5f, 0.2f}, 1},
                                           {9, 3, 590, {0.5f, 0}, 1},       {10, 4, 250, {0.5f, 0.2f}, 0},
                                           {11, 4, 550, {0.5f, 0.2f}, 0.3f}};
    expectDeskTools(tools, "AS_Tool_desk_", "AS_Tool_up_");
    expectElevenToolPagesSlide(tools);
    EXPECT_EQ(arm->pager().arrow(ToolDeskPager::kForward)->getOpacity(), 100);
    // A forward tap on the last page changes nothing; the page neither wraps round nor passes 4.
    tapArrow(true);
    EXPECT_EQ(arm->currentPage(), 4);
    tapNode(arm->pager().arrow(ToolDeskPager::kBack));
    EXPECT_EQ(arm->currentPage(), 3);
    EXPECT_TRUE(arm->listenersPaused());
    // The slide has input paused, so this press must not reach the icon, and no tool becomes
    // active.
    pickTool(7);  // during the slide's pause
    EXPECT_EQ(arm->activeTool(), 0);
    seconds(1.05);
    EXPECT_FALSE(arm->listenersPaused());
}

TEST_F(ArmSceneTest, EachPickPlaysItsSoundAndGlidesItsOwnArrowsUntilTheFingerLifts) {
    struct Pick {
        int k;
        const char* sound;
        Vec2 leftFrom, rightFrom;  // the turn points lie 20 and 24 units inwards
        // Zero also marks a tool without hint arrows, such as 7 and 8; the loop then expects a
        // null arrow and skips the glide checks.
        float rightStep;
    };
    const Pick picks[] = {{1, "Spa_soap.mp3", {150, 500}, {620, 500}, 20},
                          {3, "Spa_Towel.mp3", {150, 450}, {620, 450}, 20},
                          {5, "Spa_Shower.mp3", {150, 600}, {620, 600}, 20},
                          {7, "Spa_Pimple.mp3", {}, {}, 0},
                          {8, "Boil_S.mp3", {}, {}, 0},
                          {9, "Trimmer_S.mp3", {150, 430}, {620, 430}, 20},
                          {10, "Dust_S.mp3", {110, 645}, {604, 615}, 24},
                          {11, "Spray_S.mp3", {150, 430}, {620, 430}, 20}};
    // Indexed by tool number, with entry 0 as filler: tool 9 is on page 3, tool 10 on page 4.
    const int pageOf[12] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.k);
        goToPage(pageOf[p.k]);
        trace.clear();
        pickTool(p.k);
        EXPECT_EQ(sounds(p.sound), 1);
        EXPECT_EQ(arm->activeTool(), p.k);
        // A pick alone leaves the held sprite parked far off screen; it is the first move that
        // brings it to the finger.
        EXPECT_EQ(arm->heldTool(p.k)->getPosition(), design(500000, 500000));
        const HintArrows& arrows = arm->hintArrows(p.k);
        if (p.rightStep == 0) {
            EXPECT_EQ(arrows.arrow(HintArrows::kLeft), nullptr);
            lift();
            continue;
        }
        EXPECT_EQ(arrows.arrow(HintArrows::kLeft)->getPosition(), design(p.leftFrom.x, p.leftFrom.y));
        EXPECT_EQ(arrows.arrow(HintArrows::kRight)->getPosition(), design(p.rightFrom.x, p.rightFrom.y));
        seconds(0.5);  // at the turn (give or take a frame)
        // The arrows glide towards each other. For tool 10 the left one turns at 110 + 20 = 130
        // and the right one at 604 - 24 = 580, both then scaled to the window.
        EXPECT_NEAR(arrows.arrow(HintArrows::kLeft)->getPositionX(), (p.leftFrom.x + 20) * sx(), 0.6);
        EXPECT_NEAR(arrows.arrow(HintArrows::kRight)->getPositionX(), (p.rightFrom.x - p.rightStep) * sx(), 0.6);
        // No other tool's arrows move.
        EXPECT_FALSE(arm->hintArrows(p.k == 1 ? 2 : 1).running(HintArrows::kLeft));
        lift();
        EXPECT_EQ(arm->activeTool(), 0);
        EXPECT_FALSE(arrows.running(HintArrows::kLeft));
        EXPECT_FALSE(arrows.running(HintArrows::kRight));
    }
}

TEST_F(ArmSceneTest, AnArrowHiddenByItsToolStaysHiddenOnLaterPicks) {
    pickTool(1);
    moveTo(fingerOn(1, centreOf(arm->plates().plate(2))));  // the right arm's plate
    const HintArrows& soap = arm->hintArrows(1);
    // Reaching a target hides the arrow of that arm only; the left one still points at the
    // untreated arm.
    EXPECT_FALSE(soap.arrow(HintArrows::kRight)->isVisible());
    EXPECT_TRUE(soap.arrow(HintArrows::kLeft)->isVisible());
    lift();
    pickTool(1);
    // Gliding and visibility are kept apart: a new pick starts both arrows again but does not show
    // one that was hidden.
    EXPECT_TRUE(soap.running(HintArrows::kRight));  // still moved and parked
    EXPECT_FALSE(soap.arrow(HintArrows::kRight)->isVisible());
    lift();
    // The shower's arrows are its own: still both shown.
    pickTool(2);
    EXPECT_TRUE(arm->hintArrows(2).arrow(HintArrows::kRight)->isVisible());
    lift();
}

TEST_F(ArmSceneTest, APickAndReleaseWithoutAMovePutsEverythingBack) {
    pickTool(2);
    // The water starts with the pick itself, without waiting for a move, so the lift must remove
    // it even when the tool was never used.
    ASSERT_NE(arm->showerParticle(), nullptr);
    lift();
    EXPECT_EQ(arm->showerParticle(), nullptr);
    EXPECT_TRUE(arm->toolDesk(2)->isVisible());
    EXPECT_EQ(arm->probeDot(2)->getPosition(), design(500000, 500000));
    // The lift also has to clear the flag of the looping sound, or the loop would count as still
    // playing.
    EXPECT_EQ(VocalSoundFlag, 0);
}

TEST_F(ArmSceneTest, WhereTwoIconsOverlapBothPicksRunAndTheLaterToolIsHeld) {
    // Icons wide enough to overlap, as larger desk pictures could.
    arm->toolDesk(2)->setPosition(arm->toolDesk(1)->getPosition() + Vec2(4, 0));
    // A point that both icons cover: tool 2 was moved 4 units to the right of tool 1, and this
    // lies 2 units to the right of tool 1's centre.
    Vec2 both = centreOf(arm->toolDesk(1)) + Vec2(2, 0);
    down(both.x, both.y);
    EXPECT_EQ(sounds("Spa_soap.mp3"), 1);
    EXPECT_EQ(sounds("Spa_Shower.mp3"), 1);
    // Neither pick stops the other, so both sounds play, but only one tool number is held and the
    // later pick overwrites the earlier one.
    EXPECT_EQ(arm->activeTool(), 2);
    EXPECT_NE(arm->showerParticle(), nullptr);
    lift();
}

}  // namespace
