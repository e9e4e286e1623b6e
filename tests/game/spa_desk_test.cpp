// The face-spa desk: page changes by arrow, the tidying each change does,
// and the held-tool cycle of pick, move and drop with its sounds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shell/GameState.h"
#include "shell/Sounds.h"
#include "spa_scene_fixture.h"

using namespace engine;

namespace {

// Walks the face-spa desk with its arrows and follows tools from pick to drop, reading icon
// positions, canvas pixels, particles and sounds. SetUp records where each icon was built, and
// settledX works out from that where it must rest for the page shown, so a slide that drifts is
// caught on any page. The tests run in order through tap, slide and settle, because a page change
// blocks input for a second. The sound tests share the globals MUSIC, Idea_Sound and VocalSound.
class SpaDeskTest : public spa_test::SpaSceneTest {
protected:
    std::map<const Sprite*, float> builtX;
    void SetUp() override {
        // The base SetUp builds the scene, so it has to run before the positions can be read.
        SpaSceneTest::SetUp();
        for (int page = 1; page <= 6; ++page)
            for (Sprite* s : spa->pager().page(page)) builtX[s] = s->getPositionX();
    }
    // Where a sprite of `page` settles while `current` is shown.
    float settledX(const Sprite* s, int page, int current) const {
        // Pages after the first are built one width of 576 to the right, which is taken off to get
        // the on-screen x. An icon of page 3 then rests at x while page 3 is shown, at x + 576 on
        // page 1 and at x - 576 on page 5.
        float onScreen = builtX.at(s) - (page > 1 ? 576.f : 0.f);
        return onScreen + (page < current ? -576.f : page > current ? 576.f : 0.f);
    }
};

struct ArrowRun {
    const char* taps;  // N next, P previous
    int page;
    int prevOpacity, nextOpacity;
};

class SpaPagesTest : public SpaDeskTest, public ::testing::WithParamInterface<ArrowRun> {};

TEST_P(SpaPagesTest, ArrowsWalkTheSixPagesAndIgnoreTheEnds) {
    for (const char* t = GetParam().taps; *t; ++t) tapArrow(*t == 'N');
    EXPECT_EQ(spa->currentPage(), GetParam().page);
    // The slide count is the net distance from page 1, not the number of taps: NNPNNNP takes seven
    // taps but ends on page 4 with a count of 3.
    EXPECT_EQ(spa->pager().slideCount(), GetParam().page - 1);
    EXPECT_EQ(spa->pager().arrow(ToolDeskPager::kBack)->getOpacity(), GetParam().prevOpacity);
    EXPECT_EQ(spa->pager().arrow(ToolDeskPager::kForward)->getOpacity(), GetParam().nextOpacity);
    for (int page = 1; page <= 6; ++page)
        for (Sprite* s : spa->pager().page(page))
            EXPECT_NEAR(s->getPositionX(), settledX(s, page, GetParam().page), 1e-3) << "page " << page;
}

// Opacity 255 is an arrow that answers and 100 one at its end. P on page 1 and the sixth N on page
// 6 change nothing.
INSTANTIATE_TEST_SUITE_P(Sequences, SpaPagesTest,
                         ::testing::Values(ArrowRun{"", 1, 100, 255}, ArrowRun{"P", 1, 100, 255},
                                           ArrowRun{"N", 2, 255, 255}, ArrowRun{"NNNNN", 6, 255, 100},
                                           ArrowRun{"NNNNNN", 6, 255, 100}, ArrowRun{"NNNNNP", 5, 255, 255},
                                           ArrowRun{"NPNP", 1, 100, 255}, ArrowRun{"NNPNNNP", 4, 255, 255}));

struct SecondTap {
    double after;  // seconds after the first arrow tap
    int page;      // where the desk ends
};

class SpaSlidePauseTest : public SpaDeskTest, public ::testing::WithParamInterface<SecondTap> {};

// A page change stops input for its whole second: an arrow tap inside it
// does nothing (it would start a slide from mid-way and leave the icons off
// their places for good), and neither does the back key.
TEST_P(SpaSlidePauseTest, SecondArrowTapCountsOnlyAfterTheFullSecond) {
    tapNode(spa->pager().arrow(ToolDeskPager::kForward));
    // The back key comes right after the tap, inside the held second, so no scene change may
    // begin.
    backKey();
    EXPECT_FALSE(director().inTransition());
    seconds(GetParam().after);
    tapNode(spa->pager().arrow(ToolDeskPager::kForward));
    const int pageNow = spa->currentPage();
    EXPECT_EQ(pageNow, GetParam().page);
    // Only an accepted tap clicks: one click when the desk ends on page 2, two when it ends on
    // page 3.
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), GetParam().page - 1);
    // Gives an accepted second slide time to end before the icons are measured.
    seconds(2.0);
    for (int page = 1; page <= 6; ++page)
        for (Sprite* s : spa->pager().page(page))
            EXPECT_NEAR(s->getPositionX(), settledX(s, page, pageNow), 1e-3) << "page " << page;
}

// At 0.95 s the second tap is still lost, at 1.0 s it counts.
INSTANTIATE_TEST_SUITE_P(Times, SpaSlidePauseTest,
                         ::testing::Values(SecondTap{0, 2}, SecondTap{0.6, 2}, SecondTap{0.95, 2},
                                           SecondTap{1.0, 3}),
                         [](const auto& info) { return "After" + std::to_string(int(info.param.after * 100)) + "cs"; });

// Change n lies between pages n and n + 1. A null mask means the overlay must keep the picture it
// had.
struct TidyCase {
    int change;
    bool forward;
    bool snapshot;  // canvas holes closed and drops cleared
    const char* mask;
};

class SpaTidyTest : public SpaDeskTest, public ::testing::WithParamInterface<TidyCase> {};

TEST_P(SpaTidyTest, PageChangeTidiesByChangeAndDirection) {
    const TidyCase& c = GetParam();
    // Forward, change 2 starts on page 2. Backward, the same change starts on page 3.
    goToPage(c.forward ? c.change : c.change + 1);
    seconds(0.2);  // earlier clearings have finished
    const std::string maskBefore = spa->maskOverlay()->getFileName();
    Sprite* arrow = spa->pager().arrow(c.forward ? ToolDeskPager::kForward : ToolDeskPager::kBack);
    tap(300, 700);  // on nothing: only the touch point moves there
    // Stamps the erase brush by hand at the last touch point. With no tool held its centre lies 50
    // above the finger, so (300, 700) makes a hole at (300, 750).
    spa->drawTexture();
    Image before = spa->canvas().canvas()->newImage();
    tapNode(arrow);
    // Read straight after the tap, so the snapshot must be taken as the slide begins and not when
    // it ends.
    Image after = spa->canvas().canvas()->newImage();
    int hx = 300, hy = after.height - 1 - 750;
    EXPECT_EQ(int(before.pixel(hx, hy) >> 24), 0);
    EXPECT_EQ(int(after.pixel(hx, hy) >> 24), c.snapshot ? 255 : 0);
    // A running action on the first drop shows that the drops are being cleared. The wait above
    // keeps actions from earlier page changes out of this check.
    EXPECT_EQ(spa->drops().drop(1)->getNumberOfRunningActions() > 0, c.snapshot);
    EXPECT_EQ(spa->maskOverlay()->getFileName(), c.mask ? std::string(c.mask) : maskBefore);
}

// Change 3 is the one that depends on direction: going forward closes the holes and clears the
// drops, coming back leaves both. Only change 2 sets a new overlay picture, one for each
// direction.
INSTANTIATE_TEST_SUITE_P(
    Matrix, SpaTidyTest,
    ::testing::Values(TidyCase{1, true, true, nullptr}, TidyCase{1, false, true, nullptr},
                      TidyCase{2, true, true, "Spa_Lotion_Mask.png"}, TidyCase{2, false, true, "Spa_Soap_Mask.png"},
                      TidyCase{3, true, true, nullptr}, TidyCase{3, false, false, nullptr},
                      TidyCase{4, true, false, nullptr}, TidyCase{4, false, false, nullptr},
                      TidyCase{5, true, false, nullptr}, TidyCase{5, false, false, nullptr}));

TEST_F(SpaDeskTest, PickAndDropWithoutMovingRestoresEverything) {
    // Counts the particle systems first, since the scene may have others. The shower must add
    // exactly one and take it away at the drop.
    const int systems = particleSystems();
    pickTool(2);
    EXPECT_EQ(spa->activeTool(), 2);
    EXPECT_EQ(particleSystems(), systems + 1);
    ASSERT_NE(spa->showerParticle(), nullptr);
    EXPECT_EQ(trace.count("sound play Spa_Shower.mp3"), 1);
    const int pickupId = Idea_Sound;
    EXPECT_TRUE(audio().isPlaying(unsigned(pickupId)));
    lift();
    EXPECT_EQ(spa->activeTool(), 0);
    EXPECT_EQ(particleSystems(), systems);
    EXPECT_EQ(spa->showerParticle(), nullptr);
    EXPECT_TRUE(spa->toolDesk(2)->isVisible());
    // The parking place is 500000 in design units. Here x is scaled by 0.75 and y by 1.
    EXPECT_FLOAT_EQ(spa->heldTool(2)->getPositionX(), 500000 * 0.75f);
    EXPECT_FLOAT_EQ(spa->probeDot(2)->getPositionY(), 500000);
    // The next pickup cuts the last one short.
    pickTool(3);
    EXPECT_FALSE(audio().isPlaying(unsigned(pickupId)));
}

TEST_F(SpaDeskTest, MovedToolHidesItsIconAndProbeFollowsAtItsOffset) {
    pickTool(3);
    move(300, 300);
    EXPECT_FALSE(spa->toolDesk(3)->isVisible());
    EXPECT_EQ(spa->heldTool(3)->getPosition(), Vec2(300, 300));
    // The towel's probe sits 80 above the finger, while the held picture is at the finger itself.
    EXPECT_EQ(spa->probeDot(3)->getPosition(), Vec2(300, 380));
    lift();
    EXPECT_TRUE(spa->toolDesk(3)->isVisible());
}

TEST_F(SpaDeskTest, SoundOffPlaysNoPickupButTheDropStillStopsTheWorkSound) {
    // The loop is started by hand while sound is still on, because with MUSIC at 0 the shower's
    // stroke starts none.
    VocalSound = int(playEffect("Shower.mp3", true));
    const unsigned loop = unsigned(VocalSound);
    MUSIC = 0;
    // Any number will do as a marker: if it is still 41 after the pick, no new pickup sound was
    // stored.
    Idea_Sound = 41;
    trace.clear();
    pickTool(2);
    stroke({300, 300}, 3);
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_EQ(Idea_Sound, 41);
    EXPECT_EQ(VocalSoundFlag, 0);
    lift();
    EXPECT_FALSE(audio().isPlaying(loop));
}

TEST_F(SpaDeskTest, TrayAndDeskPicturesPickNothingAndArrowsWaitForTheDrop) {
    tapNode(spa->deskExtra(1));
    EXPECT_EQ(spa->activeTool(), 0);
    pickTool(1);
    Vec2 a = centreOf(spa->pager().arrow(ToolDeskPager::kForward));
    // A press on the arrow while the soap is held must leave the desk on page 1.
    down(a.x, a.y, 1);  // a second finger while the soap is held
    EXPECT_EQ(spa->currentPage(), 1);
    up(a.x, a.y, 1);
    goToPage(4);
    Vec2 tray = centreOf(spa->toolDesk(10)) + Vec2(30, -40);  // on the tray, off both pads
    tap(tray.x, tray.y);
    EXPECT_EQ(spa->activeTool(), 0);
}

TEST_F(SpaDeskTest, ShowerLoopStartsOnceAndRunsUntilTheTouchEnds) {
    pickTool(2);
    // Five moves must start one loop, not five. Its id stays in VocalSound, which is how the drop
    // can stop it.
    stroke({500, 900}, 5);
    EXPECT_EQ(trace.count("sound play Shower.mp3"), 1);
    const unsigned loop = unsigned(VocalSound);
    EXPECT_TRUE(audio().isPlaying(loop));
    // The water comes out at the probe, so the spray is seen where the shower touches.
    EXPECT_EQ(spa->showerParticle()->getPosition(), spa->probeDot(2)->getPosition());
    lift();
    EXPECT_FALSE(audio().isPlaying(loop));
}

}  // namespace
