// Level 2's nail steps driven headless: the cutter's animation and its
// double cut, then the six dirty nails scrubbed in their order.
#include <gtest/gtest.h>

#include "foot_spa_fixture.h"

using namespace engine;

namespace {

class FootNailsTest : public foot_test::FootSpaTest {
protected:
    void SetUp() override {
        FootSpaTest::SetUp();
        washFeet();
        ASSERT_EQ(foot->careStep(), 3);
    }
    // A finger point whose cutter probe meets cut target k and no other.
    Vec2 soloCut(int k) const {
        std::vector<const Sprite*> others;
        for (int j = 1; j <= 4; ++j)
            if (j != k) others.push_back(foot->cutTarget(j));
        return fingerFor(soloSpot(foot->cutTarget(k), others, kArea), {0, 140});
    }
    int cuts() const {
        int n = 0;
        for (int k = 1; k <= 4; ++k) n += foot->nailCut(k);
        return n;
    }
};

TEST_F(FootNailsTest, EachCutPlaysTheAnimationWithNoToolAnswering) {
    pick(foot->cutterDesk());
    EXPECT_EQ(foot->activeTool(), 3);
    EXPECT_EQ(trace.count("sound play Nail_Cutter_S.mp3"), 1);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(foot->cutArrow(k)->isVisible());
    // The cutter itself follows 70 above the finger, its probe 140 above.
    stroke(design(100, 900), 1);
    EXPECT_EQ(foot->cutterDesk()->getPosition(), design(100, 970));
    Vec2 finger = soloCut(1);
    stroke(finger, 1);
    EXPECT_EQ(cuts(), 1);
    EXPECT_EQ(foot->nailCut(1), 1);
    EXPECT_EQ(foot->careStep(), 0);
    EXPECT_EQ(foot->activeTool(), 0);
    EXPECT_FALSE(foot->cutterDesk()->isVisible());
    EXPECT_FALSE(foot->cutArrow(1)->isVisible());
    EXPECT_TRUE(foot->cutterAnim()->isVisible());
    EXPECT_EQ(foot->cutterAnim()->getPosition(), design(464.866791f, 314.324677f));
    EXPECT_FLOAT_EQ(foot->cutterAnim()->getRotation(), 8);
    // The rest of this touch does nothing.
    stroke(soloCut(4), 2);
    EXPECT_EQ(cuts(), 1);
    lift();

    // The animation, frame by frame from the cut (two frames have passed).
    struct Moment {
        double at;
        const char* image;
        int taps;
    };
    const Moment moments[] = {
        {0.45, "FS_Tool_Up_3.png", 0}, {0.55, "FS_Tool_Up_3x.png", 1}, {0.75, "FS_Tool_Up_3.png", 1},
        {1.25, "FS_Tool_Up_3x.png", 2}, {1.45, "FS_Tool_Up_3.png", 2},
    };
    double now = 2.0 / 60;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(foot->cutterAnim()->getFileName(), m.image);
        EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), m.taps);
        // A touch on the cutter's desk place answers nothing meanwhile.
        pick(foot->cutterDesk());
        EXPECT_EQ(foot->activeTool(), 0);
        lift();
        now += 2.0 / 60;
    }
    EXPECT_FLOAT_EQ(foot->cutterAnim()->getRotation(), -8);
    // The tip falls from 1.3 s, for 2 s, off the bottom.
    EXPECT_LT(foot->nailTip(1)->getPositionY(), 662.75238f);
    EXPECT_EQ(foot->nailTip(2)->getPosition(), design(384, 662.75238f));
    seconds(1.9 - now + 0.02);
    EXPECT_FALSE(foot->cutterAnim()->isVisible());
    EXPECT_TRUE(foot->cutterDesk()->isVisible());
    EXPECT_EQ(foot->cutterDesk()->getPosition(), design(475.954834f, 126.649216f));
    EXPECT_EQ(foot->careStep(), 3);
    EXPECT_TRUE(foot->hintArrow()->isVisible());
    seconds(1.5);
    EXPECT_EQ(foot->nailTip(1)->getPosition(), design(384, -1662));

    // Picked again, only the three nails left show their arrows.
    pick(foot->cutterDesk());
    EXPECT_FALSE(foot->cutArrow(1)->isVisible());
    EXPECT_TRUE(foot->cutArrow(2)->isVisible());
    // Released away from the nails: back to its resting place, step kept.
    lift();
    EXPECT_EQ(foot->cutterDesk()->getPosition(), design(475.954834f, 126.649216f));
    EXPECT_EQ(foot->careStep(), 3);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(foot->cutArrow(k)->isVisible());
}

TEST_F(FootNailsTest, OneMoveOverTwoNailsCutsBothAndTheFourthOpensTheBrush) {
    pick(foot->cutterDesk());
    // Over the targets of nails 3 and 4 only.
    Vec2 spot = soloSpot(foot->cutTarget(4), {foot->cutTarget(1), foot->cutTarget(2)}, kArea);
    ASSERT_TRUE(Rect(spot.x - 48, spot.y - 64, 96, 128).intersectsRect(foot->cutTarget(3)->getBoundingBox()));
    stroke(fingerFor(spot, {0, 140}), 1);
    EXPECT_EQ(foot->nailCut(3), 1);
    EXPECT_EQ(foot->nailCut(4), 1);
    EXPECT_EQ(cuts(), 2);
    EXPECT_EQ(foot->cutterAnim()->getPosition(), design(582.673279f, 372.229584f));
    lift();
    seconds(1.35);
    EXPECT_LT(foot->nailTip(3)->getPositionY(), 662.75238f);
    EXPECT_LT(foot->nailTip(4)->getPositionY(), 662.75238f);
    seconds(0.6);
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 2);
    EXPECT_EQ(foot->careStep(), 3);

    cutNails();
    EXPECT_EQ(cuts(), 4);
    EXPECT_EQ(foot->careStep(), 4);
    expectArrowAt(design(585.703674f, 220.447449f));
}

class FootScrubTest : public FootNailsTest {
protected:
    void SetUp() override {
        FootNailsTest::SetUp();
        cutNails();
        ASSERT_EQ(foot->careStep(), 4);
    }
    // A finger point where the brush meets dirty nail k and no other.
    Vec2 soloNail(int k) const {
        std::vector<const Sprite*> others;
        for (int j = 1; j <= 6; ++j)
            if (j != k) others.push_back(foot->dirtyNail(j));
        return soloSpot(foot->dirtyNail(k), others, kArea);
    }
};

TEST_F(FootScrubTest, NailsComeCleanInOrderAndEachDropsTheBrush) {
    // Out of order: nail 2 does not answer before nail 1 is clean.
    pick(foot->scrubDesk());
    EXPECT_EQ(foot->activeTool(), 4);
    EXPECT_EQ(trace.count("sound play Nail_Polish_S.mp3"), 1);
    EXPECT_TRUE(foot->scrubArrow(1)->isVisible());
    EXPECT_FALSE(foot->scrubArrow(2)->isVisible());
    stroke(soloNail(2), 10);
    EXPECT_EQ(foot->dirtyNail(2)->getOpacity(), 255);
    lift();
    EXPECT_EQ(foot->scrubBrush()->getPosition(), design(600, 70));
    EXPECT_FALSE(foot->scrubArrow(1)->isVisible());

    // 84 moves take nail 1 from 255 to 3: clean, and the brush drops.
    pick(foot->scrubBrush());
    stroke(soloNail(1), 83);
    EXPECT_EQ(foot->dirtyNail(1)->getOpacity(), 6);
    EXPECT_FALSE(foot->scrubArrow(1)->isVisible());
    stroke(soloNail(1), 1);
    EXPECT_EQ(foot->dirtyNail(1)->getOpacity(), 3);
    EXPECT_EQ(foot->dirtyNailClean(1), 1);
    EXPECT_EQ(foot->scrubTurn(1), 1);
    EXPECT_EQ(foot->activeTool(), 0);
    EXPECT_EQ(foot->scrubBrush()->getPosition(), design(602.664429f, 96.607849f));
    EXPECT_EQ(foot->sparkle()->getPosition(), design(147, 417));
    EXPECT_EQ(trace.count("sound play Earring_Sound.mp3"), 1);
    EXPECT_TRUE(foot->hintArrow()->isVisible());
    stroke(soloNail(2), 5);
    EXPECT_EQ(foot->dirtyNail(2)->getOpacity(), 255);
    lift();

    // Nail 1 still answers after it is clean: its arrow hides, 3 goes to 0.
    pick(foot->scrubBrush());
    EXPECT_FALSE(foot->scrubArrow(1)->isVisible());
    EXPECT_TRUE(foot->scrubArrow(2)->isVisible());
    stroke(soloNail(1), 2);
    EXPECT_EQ(foot->dirtyNail(1)->getOpacity(), 0);
    stroke(soloNail(2), 84);
    EXPECT_EQ(foot->dirtyNailClean(2), 1);
    EXPECT_EQ(foot->scrubTurn(1), 0);
    EXPECT_EQ(foot->scrubTurn(2), 1);
    lift();
    // Once the turn has moved on, a clean nail other than 1 stays at 3.
    for (int k = 3; k <= 6; ++k) scrubNail(k);
    EXPECT_EQ(foot->dirtyNail(2)->getOpacity(), 3);
    EXPECT_EQ(foot->scrubTurn(6), 1);

    // The sixth ends the first half: praise, stars, step 5, arrow hidden.
    EXPECT_EQ(foot->careStep(), 5);
    EXPECT_FALSE(foot->hintArrow()->isVisible());
    EXPECT_EQ(particlesAt(design(384, 332)), 1);
    // The nail's own sparkle comes after the stars and is the last one kept.
    EXPECT_EQ(foot->sparkle()->getPosition(), design(590, 374));
    EXPECT_EQ(foot->sparkle()->getScaleX(), 1);
    pick(foot->scrubBrush());
    EXPECT_EQ(foot->activeTool(), 0);
    lift();
    // 1 s later the feet leave and the first-half desk slides away.
    seconds(1.0);
    EXPECT_GT(foot->feet()->getPositionY(), 720);
    seconds(3.0);
    EXPECT_EQ(foot->feet()->getPosition(), design(384, 1744));
    EXPECT_EQ(foot->soapDesk()->getPosition(), design(-2000, 123.623466f));
    EXPECT_EQ(foot->scrubBrush()->getPosition(), design(-2000, 96.607849f));
    EXPECT_EQ(foot->jugReady(), 1);
    EXPECT_TRUE(foot->hotJug(2)->isVisible());
    EXPECT_TRUE(foot->hintHand()->isVisible());
}

}  // namespace
