// The back-spa scene as built, its five desk pages, the picks with their
// sounds, the blink, a second finger and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/GameState.h"
#include "spa_back_fixture.h"

using namespace engine;

namespace {

// Checks a freshly built back-spa scene from outside, through its accessors, the sound trace and
// the shared Idea_Sound id. The build test compares nodes with a table in design units, which
// design() turns into scene coordinates. The later tests send finger events and the back key, then
// step time with seconds() or frames(), because slides, blinks and scene changes show their
// results only after time has run. Tools are picked from their own desk page, so a test walks
// there with goToPage before pickTool.
class BackSceneTest : public back_test::BackSpaTest {
protected:
    // Gives the place in the scene's child list, which decides who draws on top among children of
    // equal z-order. A node that is not a direct child gives -1.
    int indexOf(const Node* n) const {
        const auto& c = back->getChildren();
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i] == n) return int(i);
        return -1;
    }
};

TEST_F(BackSceneTest, OpensWithEveryTargetInPlaceAndTheDeskOnPageOne) {
    struct Row {
        const Sprite* sprite;
        const char* image;
        Vec2 place;
        int z;
        Vec2 anchor;
    };
    // Places are in design units and pass through design() before the comparison. The stone hint
    // and the hint hand start at 5000000, far off screen, while the two dott_sprite targets lie
    // behind the scene at z -1.
    const Row rows[] = {
        {back->maskOverlay(), "BS_Lotion_Mask_1.png", {388, 225}, 2, {0.5f, 0}},
        {back->backDust(), "BSpa_Dust.png", {388, 225}, 4, {0.5f, 0}},
        {back->oilDrop(), "BSpa_Oil_Drop.png", {384, 400}, 4, {0.5f, 0.5f}},
        {back->oilSheen(), "BS_Lotion_Mask_3.png", {388, 225}, 4, {0.5f, 0}},
        {back->oilTarget(), "dott_sprite.png", {384, 400}, -1, {0.5f, 0.5f}},
        {back->plateTarget(), "dott_sprite.png", {1418, 300}, -1, {0.5f, 0.5f}},
        {back->stonePlate(), "Plate.png", {1418, 300}, 5, {0.5f, 0}},
        {back->stoneHint(), "Stone_Hint.png", {5000000, 5000000}, 10, {0.5f, 0.5f}},
        {back->hintHand(), "Hint_Hand.png", {5000000, 5000000}, 50, {0.1f, 0.9f}},
        {back->clock().clock(), "Clock.png", {1418, 400}, 50, {0.5f, 0.5f}},
        {back->nextButton(), "next.png", {900, 800}, 50, {0.5f, 0.5f}},
        {back->closedEyes(), "BSpa_Close_Eye.png", {384, 0}, 5, {0.5f, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        EXPECT_EQ(r.sprite->getFileName(), r.image);
        EXPECT_EQ(r.sprite->getPosition(), design(r.place.x, r.place.y));
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(r.sprite->getAnchorPoint(), r.anchor);
    }
    // The drop and the sheen already stand in place but cannot be seen: one has no width, the
    // other no opacity.
    EXPECT_EQ(back->oilDrop()->getScaleX(), 0);
    EXPECT_EQ(back->oilSheen()->getOpacity(), 0);
    EXPECT_GT(indexOf(back->oilSheen()), indexOf(back->oilDrop()));  // the sheen draws over the drop
    EXPECT_EQ(back->openEyes()->getParent(), back->body());

    // The empty first entry lets k run from 1 to 5, matching the numbering of marks and pimples.
    const Vec2 spots[6] = {{}, {462, 567}, {486, 495}, {393, 492}, {305, 562}, {305, 437}};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const Sprite* mark = back->marks().mark(k);
        const Sprite* pimple = back->marks().pimple(k);
        EXPECT_EQ(mark->getPosition(), design(spots[k].x, spots[k].y));
        EXPECT_EQ(pimple->getPosition(), mark->getPosition());
        EXPECT_EQ(mark->getScaleX(), 0);
        EXPECT_EQ(mark->getScaleY(), 0);
        EXPECT_GT(indexOf(pimple), indexOf(mark));
        EXPECT_GT(indexOf(mark), indexOf(back->oilSheen()));
        // Hidden but in place: their boxes already take the laying.
        const Sprite* stone = back->backStone(k);
        EXPECT_FALSE(stone->isVisible());
        EXPECT_EQ(stone->getTag(), k);
        // The stones go down the back in steps of 80: stone 1 lies at 660 - 80 = 580 and stone 5
        // at 660 - 400 = 260.
        EXPECT_EQ(stone->getPosition(), design(384, 660 - 80.0f * float(k)));
        EXPECT_EQ(stone->getLocalZOrder(), 6);
        EXPECT_FALSE(back->plateStone(k)->isVisible());
        EXPECT_EQ(back->plateStone(k)->getParent(), back->stonePlate());
    }
    // Opacity 0 and tag 0 together are the clean state of a plate, to which the washing round must
    // bring it back.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(back->plates().plate(k)->getOpacity(), 0);
        EXPECT_EQ(back->plates().plate(k)->getTag(), 0);
    }
    EXPECT_EQ(back->drops().count(), 15);
    EXPECT_EQ(back->drops().drop(15)->getPosition(), design(323, 283));
    EXPECT_EQ(back->drops().drop(1)->getScaleX(), 0);
    EXPECT_EQ(back->canvas().canvas()->getLocalZOrder(), 3);
    // The brush waits at a raw scene position, not a design one, far off the canvas so that it
    // erases nothing before a tool moves it.
    EXPECT_EQ(back->canvas().brush()->getPosition(), Vec2(100000, 100000));
    EXPECT_FLOAT_EQ(back->canvas().brush()->getScaleX(), 1.2f * sx());

    EXPECT_TRUE(back->toolsReady());
    EXPECT_EQ(back->pageOrMode(), 1);
    EXPECT_EQ(back->activeTool(), 0);
    EXPECT_EQ(back->nextStone(), 1);
    for (int task = 1; task <= 7; ++task) EXPECT_EQ(back->doneFlag(task), 0);
}

TEST_F(BackSceneTest, EachPageBringsItsOwnIconsOnScreenAndNoOthers) {
    struct Icon {
        const Sprite* sprite;
        int page;
        float onScreenX;
    };
    // onScreenX is the design x an icon must reach while its own page is shown. The two deskDecor
    // pictures travel with pages 2 and 3, so they are checked like the tools.
    const std::vector<Icon> icons = {
        {back->toolDesk(1), 1, 170},   {back->toolDesk(2), 1, 384},  {back->toolDesk(3), 1, 590},
        {back->deskDecor(4), 2, 170},  {back->toolDesk(4), 2, 200},  {back->toolDesk(5), 2, 384},
        {back->toolDesk(6), 2, 590},   {back->deskDecor(7), 3, 170}, {back->toolDesk(7), 3, 200},
        {back->toolDesk(8), 3, 384},   {back->toolDesk(9), 3, 590},  {back->toolDesk(11), 4, 250},
        {back->toolDesk(13), 4, 550},  {back->toolDesk(12), 5, 250}, {back->toolDesk(10), 5, 550},
    };
    // The design width is 768, so this is the right edge of the screen in scene units. An icon of
    // another page may rest beyond either edge, depending on which way its page has gone.
    const float screen = 768 * sx();
    // Forward through the pages, then back again.
    for (int page : {1, 2, 3, 4, 5, 4, 3, 2, 1}) {
        goToPage(page);
        for (const Icon& i : icons) {
            SCOPED_TRACE(testing::Message() << "page " << page << " icon of page " << i.page);
            const float x = i.sprite->getPositionX();
            if (i.page == page)
                EXPECT_NEAR(x, i.onScreenX * sx(), 1e-3);
            else
                EXPECT_TRUE(x < 0 || x > screen) << x;
        }
    }
}

TEST_F(BackSceneTest, ArrowsAnswerOnlyLitAndEverySlideHoldsInputForASecond) {
    // Opacity 100 marks an arrow that leads nowhere. Its tap must change no page and make no
    // click.
    EXPECT_EQ(back->pager().arrow(ToolDeskPager::kBack)->getOpacity(), 100);
    tapNode(back->pager().arrow(ToolDeskPager::kBack));
    EXPECT_EQ(back->pageOrMode(), 1);
    EXPECT_EQ(sounds("Click_1.mp3"), 0);

    tapNode(back->pager().arrow(ToolDeskPager::kForward));
    EXPECT_EQ(back->pageOrMode(), 2);
    EXPECT_TRUE(back->listenersPaused());
    backKey();  // ignored while the slide holds input
    // At 0.9 s the slide still holds input, so the earlier back key must have started no scene
    // change. Another 0.2 s passes the one-second mark and the listeners are back.
    seconds(0.9);
    EXPECT_EQ(trace.count("scene Level_Screen"), 0);
    seconds(0.2);
    EXPECT_FALSE(back->listenersPaused());

    goToPage(5);
    EXPECT_EQ(back->pager().arrow(ToolDeskPager::kForward)->getOpacity(), 100);
    // The walk to page 5 may have clicked already, so the count is taken here and only the tap on
    // the unlit arrow is measured.
    const int clicks = sounds("Click_1.mp3");
    tapNode(back->pager().arrow(ToolDeskPager::kForward));
    EXPECT_EQ(back->pageOrMode(), 5);
    EXPECT_EQ(sounds("Click_1.mp3"), clicks);
}

TEST_F(BackSceneTest, APickPlaysTheToolsSoundAndSetsTheOverlayItPaints) {
    struct Row {
        int tool;
        int page;
        const char* sound;
        const char* mask;  // the overlay's picture after the pick, or null
    };
    const Row rows[] = {
        {1, 1, "Spa_soap.mp3", "Spa_Soap_Mask.png"},   {2, 1, "Spa_Shower.mp3", nullptr},
        {3, 1, "Spa_Towel.mp3", nullptr},              {4, 2, "Spa_Mask_Sound.mp3", "BS_Lotion_Mask_1.png"},
        {5, 2, "Spa_Shower.mp3", nullptr},             {7, 3, "Spa_Mask_Sound.mp3", "BS_Lotion_Mask_2.png"},
        {11, 4, "Spa_Pimple.mp3", nullptr},            {13, 4, "Boil_S.mp3", nullptr},
        {10, 5, "Oil_S.mp3", nullptr},                 {12, 5, "Stone_S.mp3", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tool);
        goToPage(r.page);
        // Tools share sounds, such as Spa_Shower.mp3 for 2 and 5, so the test looks for one more
        // play than before, not for a fixed total.
        const int before = sounds(r.sound);
        const int lastPickup = Idea_Sound;
        pickTool(r.tool);
        EXPECT_EQ(back->activeTool(), r.tool);
        EXPECT_EQ(sounds(r.sound), before + 1);
        EXPECT_NE(Idea_Sound, lastPickup);
        if (r.mask) {
            EXPECT_EQ(back->maskOverlay()->getFileName(), r.mask);
        }
        // A pick alone leaves the desk icon showing. It takes a move to hide it, and tools 12 and
        // 13 keep theirs even then.
        moveTo(centreOf(back->toolDesk(r.tool)) + Vec2(0, 300));
        const bool keepsIcon = r.tool == 12 || r.tool == 13;
        EXPECT_EQ(back->toolDesk(r.tool)->isVisible(), keepsIcon);
        lift();
        EXPECT_EQ(back->activeTool(), 0);
        EXPECT_TRUE(back->toolDesk(r.tool)->isVisible());
        // After the drop both the held picture and its probe dot must be parked far away, or they
        // could still touch targets on the back.
        EXPECT_EQ(back->heldTool(r.tool)->getPosition(), design(500000, 500000));
        EXPECT_EQ(back->probeDot(r.tool)->getPosition(), design(500000, 500000));
    }
}

TEST_F(BackSceneTest, APickStopsTheLastPickupSoundStillPlaying) {
    pickTool(1);
    lift();
    const int soap = Idea_Sound;
    // The soap's sound must outlast the lift, otherwise the stop expected below would prove
    // nothing.
    ASSERT_TRUE(audio().isPlaying(unsigned(soap)));
    pickTool(2);
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(soap)), 1);
    EXPECT_NE(Idea_Sound, soap);
    lift();
}

TEST_F(BackSceneTest, ASecondFingerWhileAToolIsHeldStartsNothing) {
    pickTool(1);
    Vec2 next = centreOf(back->pager().arrow(ToolDeskPager::kForward));
    // The last argument is the finger number. This press lands on a lit arrow, which would turn
    // the page if no tool were held.
    down(next.x, next.y, 1);
    EXPECT_EQ(back->activeTool(), 1);
    // The scene keeps no finger identity: the second lift drops the soap.
    up(next.x, next.y, 1);
    EXPECT_EQ(back->activeTool(), 0);
    // Waits longer than a whole slide, so a page change started by mistake would have shown
    // itself.
    seconds(1.1);
    EXPECT_EQ(back->pageOrMode(), 1);
    EXPECT_EQ(sounds("Click_1.mp3"), 0);
    lift();
}

TEST_F(BackSceneTest, TheEyesBlinkOnTheirOwnTimers) {
    // Built 0.5 s ago: the first closing is due now.
    frames(1);
    EXPECT_TRUE(back->closedEyes()->isVisible());
    EXPECT_FALSE(back->openEyes()->isVisible());
    // The eyes stay shut for less than 0.2 s, and the open and closed pictures swap visibility
    // together.
    seconds(0.2);
    EXPECT_FALSE(back->closedEyes()->isVisible());
    EXPECT_TRUE(back->openEyes()->isVisible());
    // A page slide holds input, not the blink.
    tapNode(back->pager().arrow(ToolDeskPager::kForward));
    // About 3.7 s after building, the eyes are shut again although a slide began in between. The
    // check before that accepts a slide still running or already ended.
    seconds(3.0);
    EXPECT_TRUE(back->listenersPaused() || back->currentPage() == 2);
    EXPECT_TRUE(back->closedEyes()->isVisible());
}

TEST_F(BackSceneTest, TheBackKeyLeadsToTheLevelMap) {
    backKey();
    // The level map is entered a moment after the key, so the trace is read only after 0.6 s.
    seconds(0.6);
    EXPECT_EQ(trace.count("scene Level_Screen"), 1);
}

}  // namespace
