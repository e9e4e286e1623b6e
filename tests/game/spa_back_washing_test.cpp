// The back spa's three washing rounds: soap plates on page 1, lotion and
// shower on pages 2 and 3 with the dust fading beside them, each round's
// drops dried only by its own page's towel.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "shell/GameState.h"
#include "spa_back_fixture.h"

using namespace engine;

namespace {

// Plays the three washing rounds with real strokes and reads the result from plate flags, overlay
// and dust opacity, the drops and the done flags. In each round the soap or lotion comes first,
// the shower then rinses one step per move, a full rinse brings out fifteen drops, and the page's
// towel dries them to set the done flag. Rounds 2 and 3 share one overlay and one dust picture, so
// what round 2 leaves behind is the starting point of round 3.
class BackWashingTest : public back_test::BackSpaTest {
protected:
    // Image rows count from the top while scene y counts from the bottom, so y = 0 reads row
    // height - 1. The top byte of the pixel is alpha: 255 is closed canvas, less is where the
    // brush has erased.
    int canvasAlphaAt(Vec2 p) const {
        Image img = back->canvas().canvas()->newImage();
        return int(img.pixel(int(p.x), img.height - 1 - int(p.y)) >> 24);
    }
    void showerOverlay(int shower, int moves) {
        pickTool(shower);
        stroke(showerOnOverlay(), moves);
        lift();
    }
};

TEST_F(BackWashingTest, RoundOneSoapsAndRinsesOnePlatePerMoveThenTheTowelDries) {
    // Plates 1 and 2 overlap: one soap move over both soaps plate 1 only.
    ASSERT_TRUE(back->plates().plate(1)->getBoundingBox().intersectsRect(back->plates().plate(2)->getBoundingBox()));
    pickTool(1);
    // The held soap touches plates 1 and 2 at once, yet a single move may soap just one plate. The
    // box check that follows proves the overlap was real.
    moveTo(heldOn(1, centreOf(back->plates().plate(1))));
    ASSERT_TRUE(back->heldTool(1)->getBoundingBox().intersectsRect(back->plates().plate(2)->getBoundingBox()));
    EXPECT_TRUE(back->plates().soaped(1));
    EXPECT_FALSE(back->plates().soaped(2));
    EXPECT_EQ(back->plates().bubbles(1).size(), 50u);
    EXPECT_EQ(back->plates().bubbles(1).front()->getParent(), back->plates().plate(1));
    lift();

    soapAndRinsePlates();
    for (int k = 1; k <= 4; ++k) {
        // Rinsing takes the soaped flag and the tag back to 0, so the plates are ready for another
        // round.
        EXPECT_FALSE(back->plates().soaped(k));
        EXPECT_EQ(back->plates().plate(k)->getTag(), 0);
    }
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    EXPECT_EQ(shownDrops(), 15);
    EXPECT_FLOAT_EQ(back->drops().drop(4)->getScaleY(), sy());
    // The rinse already gave one sound and the drops, but the task is not done until the towel has
    // dried them.
    EXPECT_EQ(back->doneFlag(1), 0);
    EXPECT_EQ(back->showerParticle(), nullptr);  // taken away at the drop

    towelAllDrops(3);
    EXPECT_EQ(shownDrops(), 0);
    EXPECT_EQ(back->doneFlag(1), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);
}

TEST_F(BackWashingTest, RoundsTwoAndThreeWashTheOverlayDownAndLeaveTheDustAtOne) {
    goToPage(2);
    // No lotion yet: the overlay starts opaque, so the shower still rinses.
    showerOverlay(5, 254);
    // The overlay loses one step per move, so 254 moves take it from 255 to 1. No drops may show
    // until the next move brings it to 0.
    EXPECT_EQ(back->maskOverlay()->getOpacity(), 1);
    EXPECT_EQ(shownDrops(), 0);
    showerOverlay(5, 1);
    EXPECT_EQ(back->maskOverlay()->getOpacity(), 0);
    EXPECT_EQ(back->rinseCount(2), 255);
    // The dust loses one step for every second rinse: 255 / 2 gives 127 in whole numbers, which
    // leaves 128.
    EXPECT_EQ(back->backDust()->getOpacity(), 255 - 127);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    // The sound comes with the last rinse, but the drops need about a second to appear.
    seconds(1.1);
    EXPECT_EQ(shownDrops(), 15);
    towelAllDrops(6);
    EXPECT_EQ(back->doneFlag(2), 1);

    goToPage(3);
    // Washed down: the round-3 shower does nothing until its lotion.
    showerOverlay(8, 20);
    EXPECT_EQ(back->rinseCount(3), 0);
    EXPECT_EQ(back->backDust()->getOpacity(), 128);
    // The lotion makes the overlay opaque again, so the shower has 255 steps to rinse. The dust
    // goes down by another 127, from 128 to 1.
    lotionRound(3);
    EXPECT_EQ(back->maskOverlay()->getFileName(), "BS_Lotion_Mask_2.png");
    EXPECT_EQ(back->backDust()->getOpacity(), 1);
    EXPECT_EQ(back->doneFlag(3), 1);
    EXPECT_EQ(back->doneFlag(1), 0);
}

TEST_F(BackWashingTest, TheLotionOpensTheCanvasAndHumsOnlyOverTheDust) {
    goToPage(2);
    // Clears the overlay by hand so that its return to 255 can only come from the lotion's move.
    back->maskOverlay()->setOpacity(0);
    pickTool(4);
    Vec2 onDust = heldOn(4, centreOf(back->backDust()));
    moveTo(onDust);
    EXPECT_EQ(back->maskOverlay()->getOpacity(), 255);
    // The lotion's brush works beside the finger, 40 design units to the left and 105 above it.
    Vec2 brush = onDust + design(-40, 105);
    EXPECT_EQ(back->canvas().brush()->getPosition(), brush);
    frames(1);
    EXPECT_LT(canvasAlphaAt(brush), 255);
    EXPECT_EQ(sounds("Mask.mp3"), 1);
    moveTo(design(700, 980));  // off the dust: the hum stops
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(VocalSound)), 1);
    lift();
    // A page change closes the canvas again.
    goToPage(3);
    EXPECT_EQ(canvasAlphaAt(brush), 255);
}

TEST_F(BackWashingTest, DropsLeftOnAPageVanishWithItSoOnlyItsOwnTowelDriesThem) {
    struct Case {
        int page;
        int towel;
    };
    for (Case c : {Case{1, 3}, Case{2, 6}, Case{3, 9}}) {
        SCOPED_TRACE(c.page);
        goToPage(c.page);
        if (c.page == 1) {
            soapAndRinsePlates();
        } else {
            pickTool(c.page == 2 ? 4 : 7);
            stroke(centreOf(back->backDust()), 2);
            lift();
            // On pages 2 and 3 the shower's number is one below the towel's: 5 before 6 and 8
            // before 9. It takes 255 moves to rinse the overlay the lotion has just made opaque.
            showerOverlay(c.towel - 1, 255);
            seconds(1.1);
        }
        ASSERT_EQ(shownDrops(), 15);
        // Pages 1 and 2 are left forwards and page 3 backwards, so both directions must clear the
        // drops.
        goToPage(c.page == 3 ? 2 : c.page + 1);
        EXPECT_EQ(shownDrops(), 0);
        goToPage(c.page);
        // With no drops left the towel has nothing to dry, and the round stays undone.
        towelAllDrops(c.towel);
        EXPECT_EQ(back->doneFlag(c.page), 0);
    }
}

TEST_F(BackWashingTest, TheSlideBetweenPagesTwoAndThreeSetsTheOverlaysPicture) {
    struct Step {
        int page;
        const char* mask;
    };
    // Other slides keep whatever the last pick or slide set.
    const Step steps[] = {{2, "BS_Lotion_Mask_1.png"}, {3, "Spa_Lotion_Mask.png"}, {4, "Spa_Lotion_Mask.png"},
                          {3, "Spa_Lotion_Mask.png"},  {2, "Spa_Soap_Mask.png"},   {1, "Spa_Soap_Mask.png"}};
    // Only 2 to 3 and 3 to 2 set a picture. The first step, 1 to 2, still shows the one from the
    // build, and the trip to page 4 and back changes nothing.
    for (const Step& st : steps) {
        goToPage(st.page);
        EXPECT_EQ(back->maskOverlay()->getFileName(), st.mask) << "on page " << st.page;
    }
}

TEST_F(BackWashingTest, LeavingPageOneMidRoundShrinksItsBubblesAndStartsItAfresh) {
    pickTool(1);
    moveTo(heldOn(1, centreOf(back->plates().plate(3))));
    lift();
    ASSERT_TRUE(back->plates().soaped(3));
    goToPage(2);
    EXPECT_FALSE(back->plates().soaped(3));
    // The soaped flag falls at once, but the bubbles shrink over time and stay in the plate's list
    // at scale 0.
    seconds(2);
    for (const Sprite* bubble : back->plates().bubbles(3)) EXPECT_EQ(bubble->getScaleX(), 0);
    goToPage(1);
    soapAndRinsePlates();
    EXPECT_EQ(shownDrops(), 15);
}

}  // namespace
