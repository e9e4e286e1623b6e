// What the leg-spa tools do on their moves: the soap round with its plates,
// bubbles and drops, the towels, the lotion painting and its washing with
// the dust beside it, and the tweezers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Image.h"
#include "shell/GameState.h"
#include "spa_leg_fixture.h"

using namespace engine;

namespace {

class LegToolsTest : public leg_test::LegSpaTest {
protected:
    int alphaAt(Vec2 p) const {
        Image img = leg->canvas().canvas()->newImage();
        return int(img.pixel(int(p.x), img.height - 1 - int(p.y)) >> 24);
    }
    // Particle systems on the layer at this point and z, with this scale.
    int particlesAt(Vec2 place, float scale) const {
        int n = 0;
        for (Node* c : leg->getChildren())
            if (dynamic_cast<ParticleSystem*>(c) && c->getPosition() == place && c->getLocalZOrder() == 100 &&
                c->getScaleX() == scale)
                ++n;
        return n;
    }
    int shownDrops() const {
        int n = 0;
        for (int k = 1; k <= leg->drops().count(); ++k) n += leg->drops().present(k) ? 1 : 0;
        return n;
    }
};

TEST_F(LegToolsTest, SoapRoundSoapsAndRinsesOnePlatePerMoveThenShowsTheDrops) {
    // Plates 1 and 3 overlap: a soap over both soaps plate 1 only.
    Rect p1 = leg->plates().plate(1)->getBoundingBox(), p3 = leg->plates().plate(3)->getBoundingBox();
    ASSERT_TRUE(p1.intersectsRect(p3));
    pickTool(1);
    moveTo(heldOn(1, centreOf(leg->plates().plate(1))));
    const Rect held = leg->heldTool(1)->getBoundingBox();
    ASSERT_TRUE(held.intersectsRect(p1));
    EXPECT_TRUE(leg->plates().soaped(1));
    EXPECT_EQ(leg->plates().bubbles(1).size(), 30u);
    EXPECT_EQ(sounds("Pimple Burst.mp3"), 1);
    int soapedNow = 0;
    for (int k = 1; k <= 4; ++k) soapedNow += leg->plates().soaped(k) ? 1 : 0;
    EXPECT_EQ(soapedNow, 1);
    lift();

    soapAndRinse();
    // All four rinsed: back to untouched, the chime, the drops.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(leg->plates().soaped(k));
        EXPECT_EQ(leg->plates().plate(k)->getTag(), 0);
    }
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    EXPECT_EQ(shownDrops(), 15);
    EXPECT_FLOAT_EQ(leg->drops().drop(8)->getScaleX(), sx());
    EXPECT_EQ(leg->doneFlag(1), 0);  // the rinse itself sets no flag
    EXPECT_EQ(sounds("Shower.mp3"), 1);  // one work loop for the whole stroke

    towelAllDrops(3);
    EXPECT_EQ(shownDrops(), 0);
    EXPECT_EQ(leg->doneFlag(1), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);
    EXPECT_EQ(particlesAt(design(384, 550), leg->screenRatio().y), 2);  // the sparkles
}

TEST_F(LegToolsTest, LeavingPageOneForwardTakesThePartialRoundAway) {
    pickTool(1);
    for (int k = 1; k <= 4; ++k) moveTo(heldOn(1, centreOf(leg->plates().plate(k))));
    lift();
    pickTool(2);
    for (int k = 1; k <= 3; ++k)
        if (leg->plates().soaped(k)) moveTo(fingerFor(centreOf(leg->plates().plate(k)), {-20, 150}));
    lift();
    ASSERT_EQ(leg->plates().plate(1)->getTag(), 2);
    ASSERT_TRUE(leg->plates().soaped(4));
    trace.clear();
    goToPage(2);
    EXPECT_EQ(sounds("Pimple Burst.mp3"), 1);  // plate 4's bubbles shrink away
    goToPage(1);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(leg->plates().soaped(k)) << k;
        EXPECT_EQ(leg->plates().plate(k)->getTag(), 0) << k;
    }
    for (Sprite* b : leg->plates().bubbles(4)) EXPECT_FLOAT_EQ(b->getScaleX(), 0);
    // The whole round is to be done again.
    soapAndRinse();
    EXPECT_EQ(shownDrops(), 15);
}

TEST_F(LegToolsTest, DropsVanishWhenThePageChangesSoEachTowelDriesItsOwnPage) {
    soapAndRinse();
    goToPage(2);
    seconds(1);
    EXPECT_EQ(shownDrops(), 0);
    EXPECT_FLOAT_EQ(leg->drops().drop(1)->getScaleX(), 0);
    towelAllDrops(6);  // nothing left for the page-2 towel
    EXPECT_EQ(leg->doneFlag(2), 0);
    // The drops of the lotion washing go the same way on 2 -> 3.
    washArea(1);
    washArea(2);
    EXPECT_EQ(shownDrops(), 15);
    goToPage(3);
    EXPECT_EQ(shownDrops(), 0);
    EXPECT_EQ(leg->doneFlag(1), 0);
    EXPECT_EQ(leg->doneFlag(2), 0);
}

TEST_F(LegToolsTest, LotionStampsTheCanvasAndSetsBothAreasOpaqueAgain) {
    goToPage(2);
    washArea(2);  // the left area washed down first
    ASSERT_EQ(leg->maskOverlay(2)->getOpacity(), 0);
    pickTool(4);
    Vec2 finger = heldOn(4, centreOf(leg->maskOverlay(1)));
    Vec2 stamp = finger + Vec2(-40 * sx(), 90);
    ASSERT_EQ(alphaAt(stamp), 255);
    moveTo(finger);
    EXPECT_EQ(alphaAt(stamp), 0);
    EXPECT_EQ(leg->maskOverlay(1)->getOpacity(), 255);
    EXPECT_EQ(leg->maskOverlay(2)->getOpacity(), 255);
    EXPECT_EQ(VocalSoundFlag, 1);  // "Mask.mp3" over an area
    EXPECT_EQ(sounds("Mask.mp3"), 1);
    moveTo({560, 900});  // off both areas: the loop stops
    EXPECT_EQ(VocalSoundFlag, 0);
    lift();
    // A slide takes a new snapshot, closing the painted hole.
    goToPage(3);
    EXPECT_EQ(alphaAt(stamp), 255);
}

TEST_F(LegToolsTest, WashingTakesOneOpacityStepPerMoveAndFadesTheDustBesideIt) {
    goToPage(2);
    pickTool(5);
    Vec2 p = soloFinger(5, leg->maskOverlay(1), masks(), {-20, 150});
    stroke(p, 254);
    EXPECT_EQ(leg->maskOverlay(1)->getOpacity(), 1);
    EXPECT_EQ(leg->legDust(2)->getOpacity(), 1);  // 254 steps while the counter lasts
    EXPECT_EQ(leg->legDust(1)->getOpacity(), 255);
    EXPECT_FALSE(leg->washed(1));
    move(p.x, p.y);
    EXPECT_EQ(leg->maskOverlay(1)->getOpacity(), 0);
    EXPECT_TRUE(leg->washed(1));
    EXPECT_EQ(leg->dustCounter(2), 0);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 0);  // Mask_Clear waits for the left area
    EXPECT_EQ(particlesAt(leg->maskOverlay(1)->getPosition(), 1), 1);  // the small burst, unscaled
    move(p.x, p.y);  // nothing left to wash here
    EXPECT_EQ(leg->maskOverlay(1)->getOpacity(), 0);
    lift();

    // The left area: its washing, then the end of the lotion washing.
    washArea(2);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    seconds(1.1);
    EXPECT_EQ(shownDrops(), 15);
    towelAllDrops(6);
    EXPECT_EQ(leg->doneFlag(2), 1);

    // Painted again and washed again: the dust stays as the counter left it.
    pickTool(4);
    moveTo({300, 300});
    lift();
    washArea(1);
    EXPECT_EQ(leg->legDust(2)->getOpacity(), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 3);  // the washed flags stay: Mask_Clear again
}

TEST_F(LegToolsTest, TweezersPluckEveryHairUnderTheProbeAndReopen) {
    goToPage(4);
    pickTool(10);
    // Two stray hairs whose boxes overlap: one probe on both.
    int a = 0, b = 0;
    for (int i = 1; i <= 10 && !a; ++i)
        for (int j = i + 1; j <= 10 && !a; ++j) {
            Rect ri = leg->strayHair(i)->getBoundingBox(), rj = leg->strayHair(j)->getBoundingBox();
            if (ri.intersectsRect(rj)) a = i, b = j;
        }
    ASSERT_NE(a, 0);
    Rect ra = leg->strayHair(a)->getBoundingBox(), rb = leg->strayHair(b)->getBoundingBox();
    Vec2 between{(std::max(ra.minX(), rb.minX()) + std::min(ra.maxX(), rb.maxX())) / 2,
                 (std::max(ra.minY(), rb.minY()) + std::min(ra.maxY(), rb.maxY())) / 2};
    LogCapture logs;
    moveTo(fingerFor(between, {0, 160}));
    EXPECT_EQ(leg->strayHair(a)->getTag(), 2);
    EXPECT_EQ(leg->strayHair(b)->getTag(), 2);
    EXPECT_TRUE(logs.contains("Current  ==  " + std::to_string(a)));
    EXPECT_TRUE(logs.contains("Current  ==  " + std::to_string(b)));
    EXPECT_EQ(leg->heldTool(10)->getFileName(), "LS_Tool_Up_10x.png");
    const float startY = leg->strayHair(a)->getPositionY();
    seconds(0.25);
    EXPECT_EQ(leg->heldTool(10)->getFileName(), "LS_Tool_Up_10.png");
    seconds(0.8);
    EXPECT_FLOAT_EQ(leg->strayHair(a)->getPositionY(), startY - 1024);
    lift();
    EXPECT_EQ(leg->doneFlag(6), 0);
    tweezersTask();
    EXPECT_EQ(leg->doneFlag(6), 1);
    EXPECT_EQ(sounds("Twizzer.mp3"), 10);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
}

TEST_F(LegToolsTest, EachPluckKeepsThePinchedPictureAFifthOfASecond) {
    Sprites hairs;
    for (int k = 1; k <= 10; ++k) hairs.push_back(leg->strayHair(k));
    goToPage(4);
    pickTool(10);
    moveTo(soloFinger(10, leg->strayHair(1), hairs, {0, 160}));
    seconds(0.1);
    moveTo(soloFinger(10, leg->strayHair(6), hairs, {0, 160}));
    ASSERT_EQ(leg->strayHair(6)->getTag(), 2);
    seconds(0.15);  // 0.25 s after the first pluck, 0.15 s after the second
    EXPECT_EQ(leg->heldTool(10)->getFileName(), "LS_Tool_Up_10x.png");
    seconds(0.1);
    EXPECT_EQ(leg->heldTool(10)->getFileName(), "LS_Tool_Up_10.png");
    lift();
}

}  // namespace
