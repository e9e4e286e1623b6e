// What the arm-spa washing, lotion and dust tools do on their moves: the
// soap plates with their bubbles, the drops each arm's rinse brings, the
// lotion painting, the page resets and the dust brush.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "shell/GameState.h"
#include "spa_arm_fixture.h"

using namespace engine;

namespace {

// Plays tool moves on the arm scene and checks what they leave behind: opacities, tags, sounds,
// visible drops and canvas alpha. The tests aim a tool with fingerOn, since the spot it acts on
// lies away from the finger, and lift before the next tool is picked. Sound counts are running
// totals within a test, so an added or reordered step shifts the numbers expected after it. The
// helpers read the canvas, the drops and the bursts afresh on each call.
class ArmToolsTest : public arm_test::ArmSpaTest {
protected:
    int alphaAt(Vec2 p) const {
        Image img = arm->canvas().canvas()->newImage();
        // Image rows run opposite to scene y, so y 0 reads row height - 1; the shift by 24 leaves
        // only the alpha byte, 0 to 255.
        return int(img.pixel(int(p.x), img.height - 1 - int(p.y)) >> 24);
    }
    bool dropsShownExactly(int first, int last) const {
        // Fails both on a missing drop inside the range and on an extra one outside it.
        for (int k = 1; k <= arm->drops().count(); ++k)
            if (arm->drops().present(k) != (k >= first && k <= last)) return false;
        return true;
    }
    int smallBursts() const {
        int n = 0;
        // Counts bursts attached to the scene right now, not all those ever started; one at
        // design(384, 550) is left out even if its order and scale match.
        for (Node* c : arm->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(c); p && p->getLocalZOrder() == 100 && p->getScaleX() == 1 &&
                                                           p->getPosition() != design(384, 550))
                ++n;
        return n;
    }
};

TEST_F(ArmToolsTest, TheWashRoundSoapsAndRinsesEachArmThenBringsEveryDrop) {
    pickTool(1);
    moveTo(fingerOn(1, centreOf(arm->plates().plate(1))));
    EXPECT_TRUE(arm->plates().soaped(1));
    EXPECT_EQ(arm->plates().bubbles(1).size(), 30u);
    EXPECT_EQ(arm->plates().bubbles(1).front()->getParent(), arm->plates().plate(1));
    EXPECT_EQ(sounds("Pimple Burst.mp3"), 1);
    moveTo(fingerOn(1, centreOf(arm->plates().plate(1))) + Vec2(1, 0));  // soaped already
    EXPECT_EQ(sounds("Pimple Burst.mp3"), 1);
    lift();

    pickTool(2);
    moveTo(fingerOn(2, centreOf(arm->plates().plate(1))));
    // Tag 2 marks a plate as rinsed while the other plate is still to do.
    EXPECT_EQ(arm->plates().plate(1)->getTag(), 2);
    EXPECT_EQ(arm->showerParticle()->getPosition(), arm->probeDot(2)->getPosition());
    lift();
    // Plate 1 soaped again after its rinse, then plate 2's whole round:
    // the pair is complete and the new bubbles stay.
    pickTool(1);
    moveTo(fingerOn(1, centreOf(arm->plates().plate(1))));
    moveTo(fingerOn(1, centreOf(arm->plates().plate(2))));
    lift();
    pickTool(2);
    moveTo(fingerOn(2, centreOf(arm->plates().plate(2))));
    // Plate 1's earlier rinse still counts although it was soaped again, so plate 2's rinse ends
    // the round and puts both plates back to unsoaped with tag 0.
    for (int k = 1; k <= 2; ++k) {
        EXPECT_FALSE(arm->plates().soaped(k));
        EXPECT_EQ(arm->plates().plate(k)->getTag(), 0);
    }
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    EXPECT_TRUE(dropsShownExactly(1, 15));
    lift();
    // Gives the drops time to grow to full scale before drop 9 is measured.
    seconds(1.1);
    EXPECT_GT(arm->plates().bubbles(1).front()->getScaleX(), 0);
    EXPECT_FLOAT_EQ(arm->drops().drop(9)->getScaleX(), sx());
    EXPECT_EQ(arm->doneFlag(1), 0);

    towelAllDrops(3);
    EXPECT_EQ(shownDrops(), 0);
    EXPECT_EQ(arm->doneFlag(1), 1);
    // One sound came from the finished rinse and one from the towelled drops; the task counts as
    // done only after the second.
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);
    EXPECT_EQ(sounds("Well_Done.mp3"), 0);
}

TEST_F(ArmToolsTest, EachRinsedMaskBringsOnlyItsArmsDropsAndTheLotionTaskRepeats) {
    rinseMask(1);
    EXPECT_TRUE(arm->maskWashed(1));
    EXPECT_EQ(arm->maskOverlay(1)->getOpacity(), 0);
    EXPECT_EQ(arm->maskOverlay(2)->getOpacity(), 255);
    EXPECT_TRUE(dropsShownExactly(1, 7));
    EXPECT_EQ(smallBursts(), 1);  // not yet both: the burst, no new snapshot
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    EXPECT_FALSE(arm->hintArrows(5).arrow(HintArrows::kLeft)->isVisible());
    EXPECT_TRUE(arm->hintArrows(5).arrow(HintArrows::kRight)->isVisible());

    towelAllDrops(6);
    EXPECT_EQ(arm->doneFlag(2), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);

    rinseMask(2);
    EXPECT_TRUE(dropsShownExactly(8, 15));
    EXPECT_EQ(smallBursts(), 1);  // both washed: the canvas instead
    towelAllDrops(6);
    // Two for each arm's round, rinse and towel, so 4 in all: the feedback repeats though the flag
    // was already 1.
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 4);
    EXPECT_EQ(arm->doneFlag(2), 1);
}

TEST_F(ArmToolsTest, LotionUncoversTheCanvasUntilThePageChangesAndRestoresRinsedMasks) {
    goToPage(2);
    pickTool(5);
    rub(5, centreOf(arm->maskOverlay(2)), 10);
    lift();
    // Ten rubbing moves take one step each, 255 - 10 = 245, leaving mask 2 partly rinsed for the
    // lotion to restore.
    ASSERT_EQ(arm->maskOverlay(2)->getOpacity(), 245);

    pickTool(4);
    const Vec2 finger = fingerOn(4, centreOf(arm->maskOverlay(1)));
    // The lotion marks the canvas at this offset from the finger, so alpha must be read here and
    // not under the finger.
    const Vec2 stamp = finger + design(-20, 120);
    EXPECT_EQ(alphaAt(stamp), 255);
    moveTo(finger);
    EXPECT_LT(alphaAt(stamp), 255);
    // The stroke was on arm 1, yet arm 2's half-rinsed mask is back at full opacity too.
    EXPECT_EQ(arm->maskOverlay(2)->getOpacity(), 255);
    EXPECT_EQ(VocalSoundFlag, 1);
    EXPECT_EQ(sounds("Mask.mp3"), 1);
    EXPECT_FALSE(arm->hintArrows(4).arrow(HintArrows::kLeft)->isVisible());
    EXPECT_FALSE(arm->hintArrows(4).arrow(HintArrows::kRight)->isVisible());
    moveTo(fingerOn(4, design(384, 900)));  // off both masks
    EXPECT_EQ(VocalSoundFlag, 0);
    lift();

    // Back to page 1 and forward again: two new snapshots, no lotion left.
    goToPage(1);
    EXPECT_EQ(alphaAt(stamp), 255);
    goToPage(2);
    pickTool(4);
    moveTo(finger);
    lift();
    goToPage(4);
    EXPECT_EQ(alphaAt(stamp), 255);
}

TEST_F(ArmToolsTest, PageResetsClearDropsAndBubblesExceptBackFromTheLastPage) {
    pickTool(1);
    moveTo(fingerOn(1, centreOf(arm->plates().plate(1))));
    lift();
    goToPage(2);
    EXPECT_FALSE(arm->plates().soaped(1));
    // The soaped flag clears with the page change, but the bubbles need about two seconds to
    // shrink to nothing.
    seconds(2.1);
    EXPECT_FLOAT_EQ(arm->plates().bubbles(1).back()->getScaleX(), 0);

    rinseMask(1);
    goToPage(3);
    EXPECT_EQ(shownDrops(), 0);
    rinseMask(2);  // back on page 2
    ASSERT_TRUE(dropsShownExactly(8, 15));
    goToPage(4);
    EXPECT_EQ(shownDrops(), 0);

    // A hole in the canvas survives the slide back from page 4 only.
    tap(300, 500);
    // Called directly, with no lotion held; it takes its place from the tap just before, which is
    // why the hole is looked for relative to (300, 500).
    arm->drawTexture();
    const Vec2 hole = Vec2(300, 500) + design(-20, 120);
    ASSERT_LT(alphaAt(hole), 255);
    goToPage(3);
    EXPECT_LT(alphaAt(hole), 255);
    goToPage(4);
    EXPECT_EQ(alphaAt(hole), 255);
}

TEST_F(ArmToolsTest, TheDustBrushFadesOnePatchAtATimeAndStopsItsSoundOffThem) {
    goToPage(4);
    pickTool(10);
    const Vec2 onLeft = fingerOn(10, centreOf(arm->armDust(1)));
    moveTo(onLeft);
    EXPECT_EQ(arm->armDust(1)->getOpacity(), 254);
    EXPECT_EQ(VocalSoundFlag, 1);
    EXPECT_FALSE(arm->hintArrows(10).arrow(HintArrows::kLeft)->isVisible());
    moveTo(fingerOn(10, design(384, 900)));
    EXPECT_EQ(VocalSoundFlag, 0);
    // The first move already took one step, so 254 more bring 255 down to 0; the untouched second
    // patch below needs all 255.
    rub(10, centreOf(arm->armDust(1)), 254);
    EXPECT_TRUE(arm->armDustClean(1));
    EXPECT_EQ(smallBursts(), 1);
    moveTo(onLeft);  // gone: the sound stops
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_EQ(arm->doneFlag(6), 0);
    rub(10, centreOf(arm->armDust(2)), 255);
    EXPECT_EQ(arm->doneFlag(6), 1);
    EXPECT_EQ(smallBursts(), 1);  // the task feedback instead
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    lift();
}

}  // namespace
