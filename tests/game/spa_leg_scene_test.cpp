// The leg spa as it opens, its desk pages, the tool picks with their sounds
// and hint arrows, and the next button.
#include <gtest/gtest.h>

#include <map>

#include "shell/GameState.h"
#include "spa_leg_fixture.h"

using namespace engine;

namespace {

// Checks how the scene stands and answers around the treatments: its layout, the paged desk, the
// pick of a tool and the way out to the map. A tool can be picked once its page is in place, and
// the pick lasts until the finger lifts. In between the tool is active, the hint arrows swing
// beside what is left to treat, and a shower carries its water. Tests that pick a tool therefore
// go to its page, look at the state while the finger is down, and lift before the next pick.
class LegSceneTest : public leg_test::LegSpaTest {};

TEST_F(LegSceneTest, OpensWithEveryTargetUntreatedInItsPlace) {
    const Vec2 mid{0.5f, 0.5f};
    // A row holds the sprite, its picture, anchor, design position, z order and tag. Tag 1 marks a
    // target still to be treated, while the soap plates start at 0. The table takes samples of the
    // numbered targets, not the full sets.
    const spa_test::PlacedSprite rows[] = {
        {leg->background(), "LSpa_BG.png", mid, {384, 512}, 0, -1},
        {leg->leg(), "LSpa_Body.png", {0.5f, 0}, {384, 0}, 0, -1},
        {leg->maskOverlay(1), "LS_Lotion_Mask_2.png", mid, {552, 470}, 2, 1},
        {leg->maskOverlay(2), "LS_Lotion_Mask_3.png", mid, {354, 426}, 2, 1},
        {leg->legDust(1), "LS_Dust_1.png", mid, {342, 441}, 4, -1},
        {leg->legDust(2), "LS_Dust_2.png", mid, {549, 502}, 4, -1},
        {leg->scratch(2), "LS_Scretch.png", mid, {391, 481}, 4, 1},
        {leg->hairPatch(4), "LS_Hair_4.png", mid, {324, 361}, 4, 1},
        {leg->pimple(3), "Spa_Pimple_1.png", {0.4f, 0.5f}, {393, 593}, 4, 1},
        {leg->strayHair(10), "LS_Hair_Cut.png", {0.5f, 1}, {327, 417}, 4, 1},
        {leg->drops().drop(15), "Spa_Drop.png", {0.5f, 1}, {381, 460}, 5, -1},
        {leg->plates().plate(3), "Soap_Plate.png", mid, {514, 576}, 5, 0},
        {leg->deskDecor(), "LS_Tool_desk_4x.png", {0.5f, 0}, {938, 20}, 6, -1},
        {leg->nextButton(), "next.png", mid, {900, 800}, 50, 1},
    };
    expectPlaced(rows);
    EXPECT_FLOAT_EQ(leg->maskOverlay(1)->getRotation(), 23);
    EXPECT_FLOAT_EQ(leg->maskOverlay(2)->getRotation(), -10);
    EXPECT_EQ(leg->maskOverlay(1)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(leg->plates().plate(4)->getRotation(), -15);
    // Plates and drops exist from the start but cannot be seen, the plates through opacity 0 and
    // the drops through scale 0. The soap round reveals them later without adding sprites.
    EXPECT_EQ(leg->plates().plate(1)->getOpacity(), 0);
    EXPECT_FLOAT_EQ(leg->drops().drop(1)->getScaleX(), 0);
    // The overlays hide under the canvas; the targets lie above it.
    EXPECT_EQ(leg->canvas().canvas()->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(leg->canvas().brush()->getScaleX(), 1.2f * sx());
    // This far-off point is where the arrows are parked while no tool is picked.
    for (HintArrows::Side side : {HintArrows::kLeft, HintArrows::kRight})
        EXPECT_EQ(leg->hintArrows().arrow(side)->getPosition(), design(5000000, 5000000));
    EXPECT_EQ(leg->pager().arrow(ToolDeskPager::kBack)->getOpacity(), 100);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(leg->doneFlag(k), 0);
}

// Targets share z order 4, so their order among the children decides which lies on top. One loop
// over k adds them in turn: dust 1, scratch 1, hair patch 1, pimple 1, stray hair 1, then dust 2
// and so on. From k = 5 only stray hairs follow, and from 11 nothing. The exact comparison also
// fails if another node is put at z order 4.
TEST_F(LegSceneTest, TargetsDrawInOneIndexedPass) {
    std::vector<const Node*> want;
    for (int k = 1; k <= 15; ++k) {
        if (k <= 2) want.insert(want.end(), {leg->legDust(k), leg->scratch(k)});
        if (k <= 4) want.insert(want.end(), {leg->hairPatch(k), leg->pimple(k)});
        if (k <= 10) want.push_back(leg->strayHair(k));
    }
    std::vector<const Node*> z4;
    for (const Node* c : leg->getChildren())
        if (c->getLocalZOrder() == 4) z4.push_back(c);
    EXPECT_EQ(z4, want);
}

TEST_F(LegSceneTest, ToolsSitOnTheirPagesAndSlideInOnlyWithTheirPage) {
    // A row starts with the tool number and its page. The anchor is the one the held tool rests
    // at; for tool 11 it holds only until the first spray, which leaves the can at {0.5, 0.2}.
    const spa_test::DeskToolRow tools[] = {{1, 1, 170, {0.5f, 0}, 1},      {2, 1, 384, {0.95f, 0.8f}, 1},
                                           {3, 1, 590, {0.5f, 0.4f}, 1.5f}, {4, 2, 200, {0.8f, 0.2f}, 1},
                                           {5, 2, 384, {0.95f, 0.8f}, 1},   {6, 2, 590, {0.5f, 0.4f}, 1.5f},
                                           {7, 3, 200, {0.3f, 0}, 1},       {8, 3, 384, {0.7f, 0.2f}, 0.3f},
                                           {9, 3, 590, {0.5f, 0.1f}, 0.8f}, {10, 4, 250, {0.5f, 0.1f}, 0.3f},
                                           {11, 4, 550, {0.5f, 0.1f}, 0.3f}};
    expectDeskTools(tools, "LS_Tool_desk_", "LS_Tool_Up_");
    expectElevenToolPagesSlide(tools);
}

TEST_F(LegSceneTest, ArrowsAnswerOnlyLitAndEachSlidePausesInputForASecond) {
    tapArrow(false);  // dimmed on page 1
    EXPECT_EQ(leg->currentPage(), 1);
    EXPECT_EQ(sounds("Click_1.mp3"), 0);
    tapNode(leg->pager().arrow(ToolDeskPager::kForward));
    EXPECT_EQ(leg->currentPage(), 2);
    EXPECT_TRUE(leg->listenersPaused());
    tapNode(leg->pager().arrow(ToolDeskPager::kForward));  // ignored while paused
    EXPECT_EQ(leg->currentPage(), 2);
    // The wait is slightly longer than the one-second pause, so the frame that ends it has surely
    // run.
    seconds(1.05);
    EXPECT_FALSE(leg->listenersPaused());
    goToPage(4);
    EXPECT_EQ(leg->pager().arrow(ToolDeskPager::kForward)->getOpacity(), 100);
    tapArrow(true);
    EXPECT_EQ(leg->currentPage(), 4);
    // One click comes from the first forward tap and two from the way from page 2 to 4. The taps
    // on dimmed arrows and the tap during the pause add none.
    EXPECT_EQ(sounds("Click_1.mp3"), 3);
    goToPage(1);
    EXPECT_EQ(leg->pager().arrow(ToolDeskPager::kBack)->getOpacity(), 100);
    EXPECT_EQ(leg->pager().arrow(ToolDeskPager::kForward)->getOpacity(), 255);
}

TEST_F(LegSceneTest, APickPlaysItsSoundAndPointsTheArrowsUntilTheFingerLifts) {
    struct Pick {
        int k;
        const char* sound;
        Vec2 leftFrom, rightFrom;
    };
    const Pick picks[] = {{1, "Spa_soap.mp3", {299, 493}, {617, 498}},   {4, "Spa_Mask_Sound.mp3", {299, 493}, {617, 498}},
                          {7, "Bandage_S.mp3", {369, 472}, {522, 555}},  {8, "Cream_S.mp3", {372, 590}, {586, 495}},
                          {9, "Waxing_S.mp3", {360, 511}, {549, 553}},   {10, "Tweezer_S.mp3", {340, 457}, {553, 532}},
                          {11, "Spray_S.mp3", {299, 493}, {617, 498}}};
    // Indexed by tool number, so entry 0 is only a filler.
    const int pageOf[12] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.k);
        goToPage(pageOf[p.k]);
        // Cleared after the page slides, so the count below belongs to this pick alone.
        trace.clear();
        pickTool(p.k);
        EXPECT_EQ(sounds(p.sound), 1);
        EXPECT_EQ(leg->activeTool(), p.k);
        EXPECT_EQ(leg->hintArrows().arrow(HintArrows::kLeft)->getPosition(), design(p.leftFrom.x, p.leftFrom.y));
        seconds(0.5);  // at the turn, 10 units towards the leg (give or take a frame)
        // The arrows swing towards each other: for tool 1 the left one goes from 299 to 309 and
        // the right one from 617 to 607, both times sx().
        EXPECT_NEAR(leg->hintArrows().arrow(HintArrows::kLeft)->getPositionX(), (p.leftFrom.x + 10) * sx(), 0.3);
        EXPECT_NEAR(leg->hintArrows().arrow(HintArrows::kRight)->getPositionX(), (p.rightFrom.x - 10) * sx(), 0.3);
        // The held tool waits parked for the first move.
        EXPECT_EQ(leg->heldTool(p.k)->getPosition(), design(500000, 500000));
        lift();
        EXPECT_EQ(leg->activeTool(), 0);
        EXPECT_FALSE(leg->hintArrows().running(HintArrows::kLeft));
        EXPECT_FALSE(leg->hintArrows().running(HintArrows::kRight));
    }
}

TEST_F(LegSceneTest, OnPageFourTheSprayAnswersOnlyWhereTheTweezersMiss) {
    goToPage(4);
    // Icons wide enough to overlap, as larger desk pictures could.
    leg->toolDesk(11)->setPosition(leg->toolDesk(10)->getPosition() + Vec2(4, 0));
    // The icons are now 4 apart, so a point 2 to the right of the tweezers' centre lies inside
    // both boxes. The page slide has to come before the icon is moved, since slides move the icons
    // too.
    Vec2 both = centreOf(leg->toolDesk(10)) + Vec2(2, 0);
    down(both.x, both.y);
    EXPECT_EQ(leg->activeTool(), 10);
    EXPECT_EQ(sounds("Tweezer_S.mp3"), 1);
    EXPECT_EQ(sounds("Spray_S.mp3"), 0);
    lift();
    // Beside the tweezers' icon the spray answers as usual.
    Vec2 sprayOnly{leg->toolDesk(11)->getBoundingBox().maxX() - 1, both.y};
    down(sprayOnly.x, sprayOnly.y);
    EXPECT_EQ(leg->activeTool(), 11);
    lift();
}

TEST_F(LegSceneTest, TimedToolsPointOnlyAtWhatIsLeft) {
    // Each bandage is given 4.1 s, so both chains have ended before the next pick and no scratch
    // is left for an arrow to point at.
    bandageTask();  // both scratches treated
    goToPage(3);
    pickTool(7);
    EXPECT_FALSE(leg->hintArrows().running(HintArrows::kLeft));
    EXPECT_FALSE(leg->hintArrows().running(HintArrows::kRight));
    lift();
    // The cream pauses input while it works; creamOn waits 2.1 s, so the pick that follows is
    // heard. Pimples 1, 3 and 4 stay untreated, which keeps the left arrow running.
    creamOn(2);  // the right arrow's pimple
    pickTool(8);
    EXPECT_TRUE(leg->hintArrows().running(HintArrows::kLeft));
    EXPECT_FALSE(leg->hintArrows().running(HintArrows::kRight));
    lift();
}

TEST_F(LegSceneTest, TheShowersBringTheirWaterAndTakeItAwayAtTheDrop) {
    pickTool(2);
    ASSERT_NE(leg->showerParticle(), nullptr);
    EXPECT_EQ(leg->showerParticle()->getLocalZOrder(), 9);
    EXPECT_FLOAT_EQ(leg->showerParticle()->getScaleX(), leg->screenRatio().y);
    moveTo({300, 400});
    EXPECT_EQ(leg->showerParticle()->getPosition(), leg->probeDot(2)->getPosition());
    // The probe sits off the finger by -20 across, scaled by sx(), and by 150 up, unscaled: 400 +
    // 150 = 550. The water follows the probe and not the finger.
    EXPECT_EQ(leg->probeDot(2)->getPosition(), Vec2(300 - 20 * sx(), 550));
    EXPECT_EQ(VocalSoundFlag, 1);
    lift();
    EXPECT_EQ(leg->showerParticle(), nullptr);
    EXPECT_EQ(VocalSoundFlag, 0);
}

TEST_F(LegSceneTest, TheNextButtonLeadsToTheMapWheneverItIsHit) {
    // The button opens at design x 900 and slides in only when the level is complete. Moving it
    // here lets the tap reach it with no task done.
    leg->nextButton()->setPosition(design(400, 800));  // where a tap can reach it
    tapNode(leg->nextButton());
    EXPECT_EQ(leg->nextButton()->getTag(), 0);
    EXPECT_EQ(sounds("Tap_2.mp3"), 1);
    EXPECT_TRUE(director().inTransition());
    settle();
    // The scene line is read after settle() has let the transition finish, and the last one names
    // the scene now showing.
    EXPECT_EQ(trace.matching("scene ").back(), "scene Level_Screen");
}

}  // namespace
