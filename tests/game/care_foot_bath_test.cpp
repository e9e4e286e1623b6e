// Level 2's middle driven headless: the hot-water jug and the fish bath, the
// flower jug and basket and the flower bath, each with its rest on the
// waiting clock and the scene's input paused meanwhile.
#include <gtest/gtest.h>

#include "foot_spa_fixture.h"

using namespace engine;

namespace {

// Each test here starts with both feet washed, the nails cut and scrubbed and the hot-water jug
// waiting, since every step of the level answers only after the one before it.
class FootBathTest : public foot_test::FootSpaTest {
protected:
    // The helpers run in the level's own order. The closing ASSERT makes a broken earlier step
    // stop the test here, before its body runs and reports misleading failures.
    void SetUp() override {
        FootSpaTest::SetUp();
        washFeet();
        cutNails();
        scrubNails();
        ASSERT_EQ(foot->jugReady(), 1);
    }
    // Judged by position, not by isVisible(): the clock stays visible while it waits off to the
    // side at x 1418, so only its place at x 650 tells that a rest is running.
    bool clockShown() const { return foot->clock().clock()->getPosition() == design(650, 400); }
    // The settings item: the menu keeps answering while the scene is paused.
    void tapSettings() { tap(576 / 2.0f - 310 * kSx, 512 + 300); }
};

TEST_F(FootBathTest, JugDroppedAwayFromTheTubGoesHomePulsing) {
    pick(foot->hotJug(1));
    EXPECT_EQ(foot->activeTool(), 45);
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 1);
    EXPECT_FALSE(foot->hintHand()->isVisible());
    move(300, 900);
    EXPECT_EQ(foot->hotJug(1)->getPosition(), Vec2(300, 900));
    // The third jug picture rides 50 above the finger while the first sits right on it, so the
    // offset has to be checked apart from the shared home place below.
    EXPECT_EQ(foot->hotJug(3)->getPosition(), Vec2(300, 950));
    lift({300, 900});
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(foot->hotJug(k)->getPosition(), design(751, 1015)) << k;
    EXPECT_TRUE(foot->hintHand()->isVisible());
    EXPECT_EQ(foot->jugReady(), 1);
    seconds(0.3);
    // A scale above the resting kSx shows that the pulse has started again after the drop.
    EXPECT_GT(foot->hotJug(2)->getScaleX(), kSx);
}

TEST_F(FootBathTest, FishBathRestsNineSecondsOnTheClockWithInputPaused) {
    pour(foot->hotJug(1), foot->tubTarget());
    // The pouring move plus the release: two frames since the pour.
    double now = 1.0 / 60;
    // Runs the scene on to t seconds after the pour. It steps only the difference, so times must
    // rise: at(1.1) after now = 1/60 advances about 1.083 s. Anything else that consumes frames
    // must be added to now by hand, or later checks drift.
    const auto at = [&](double t) {
        seconds(t - now);
        now = t;
    };
    EXPECT_EQ(foot->jugReady(), 100);
    EXPECT_EQ(foot->activeTool(), 0);
    EXPECT_EQ(trace.count("sound play Shoes_Sound.mp3"), 1);
    EXPECT_EQ(foot->hotJug(2)->getPosition(), design(240.235733f, 339.283691f));
    at(1.1);
    EXPECT_EQ(foot->backgroundUp()->getPosition(), design(-616, 512));
    EXPECT_EQ(foot->feet()->getLocalZOrder(), 50);
    EXPECT_EQ(foot->fish(2)->getOpacity(), 255);
    // The checks at 1.95 and 2.05 pin the clock's arrival to 2 s, and those at 10.95 and 11.05 pin
    // its leaving to 11 s, which leaves the nine seconds between.
    at(1.95);
    EXPECT_FALSE(clockShown());
    at(2.05);
    EXPECT_TRUE(clockShown());
    EXPECT_EQ(foot->feet()->getPosition(), design(384, 720));
    // Paused: the back key and the desk do nothing; the menu answers.
    backKey();
    now += 1.0 / 60;
    EXPECT_EQ(trace.count("scene Level_Screen"), 0);
    tapSettings();
    // The tap costs two frames, one more than the back key.
    now += 2.0 / 60;
    EXPECT_FALSE(foot->menuClosed());
    at(6.5);
    // 6.5 s is the middle of the rest from 2 s to 11 s, so the hand is half way round. It turns 40
    // degrees a second, so the tolerance of 3 allows about 0.075 s.
    EXPECT_NEAR(foot->clock().hand()->getRotation(), 180, 3);
    at(10.95);
    EXPECT_TRUE(clockShown());
    // The praise may be any of several sounds and earlier steps have already played some, so the
    // total is taken before the clock leaves and must then grow by exactly one.
    int praises = trace.count("sound play Vocal_S_") + trace.count("sound play Realy_Nice.mp3");
    at(11.05);
    EXPECT_FALSE(clockShown());
    EXPECT_FLOAT_EQ(foot->clock().hand()->getRotation(), 360);
    EXPECT_EQ(trace.count("sound play Vocal_S_") + trace.count("sound play Realy_Nice.mp3"), praises + 1);
    EXPECT_EQ(foot->sparkle()->getPosition(), design(384, 512));
    // The fish go at 12 s and the feet with them; back at 13.5 s.
    at(12.3);
    // At 12.3 s the fish are part way through their fade and the feet are on their way up; by
    // 12.55 s the fade has ended.
    EXPECT_LT(foot->fish(1)->getOpacity(), 255);
    EXPECT_GT(foot->feet()->getPositionY(), 720);
    at(12.55);
    EXPECT_EQ(foot->fish(4)->getOpacity(), 0);
    at(13.6);
    ASSERT_NE(foot->bathSparkle(), nullptr);
    EXPECT_EQ(foot->bathSparkle()->getPosition(), design(384, 512));
    EXPECT_EQ(foot->flowerJug(1)->getLocalZOrder(), 50);
    at(14.55);
    EXPECT_EQ(foot->feet()->getPosition(), design(384, 720));
    // The 2000 is added after scaling, so this is a raw Vec2; design() would scale the offset too.
    EXPECT_EQ(foot->hotJug(1)->getPosition(), Vec2(240.235733f * kSx + 2000, 339.283691f));
    // The feet are back but the flower jug does not answer yet; it opens between 14.55 and 15.05
    // s.
    EXPECT_EQ(foot->flowerJugReady(), 0);
    at(15.05);
    EXPECT_EQ(foot->flowerJugReady(), 1);
    EXPECT_TRUE(foot->flowerJug(3)->isVisible());
    EXPECT_TRUE(foot->hintHand()->isVisible());
    EXPECT_EQ(foot->bathSparkle()->getPosition(), design(2000, 2000));
    // The back key answers again.
    backKey();
    // Gives the scene change time to happen before it is counted.
    seconds(0.6);
    EXPECT_EQ(trace.count("scene Level_Screen"), 1);
}

class FootFlowerTest : public FootBathTest {
protected:
    // Adds the whole fish bath to the base set-up, so tests begin with the flower jug answering
    // and the clock having made one turn.
    void SetUp() override {
        FootBathTest::SetUp();
        fishBath();
        ASSERT_EQ(foot->flowerJugReady(), 1);
    }
};

TEST_F(FootFlowerTest, FirstFlowerJugMoveSendsTheFeetAwayUntilThePour) {
    pick(foot->flowerJug(1));
    EXPECT_EQ(foot->activeTool(), 55);
    move(300, 900);
    lift({300, 900});
    seconds(0.6);
    // 1744 is 1024 above the resting 720, which takes the feet out of sight.
    EXPECT_EQ(foot->feet()->getPosition(), design(384, 1744));
    EXPECT_EQ(foot->flowerJug(1)->getPosition(), design(751, 1015));
    // A later pick does not move them again; only the pour brings them back.
    foot->feet()->setPosition(design(384, 1500));
    // 1500 is neither the resting 720 nor the far 1744, so a repeated move in either direction
    // would show in the check below.
    pick(foot->flowerJug(1));
    move(300, 900);
    seconds(0.6);
    EXPECT_EQ(foot->feet()->getPosition(), design(384, 1500));
    Vec2 tub = centreOf(foot->tubTarget());
    move(tub.x, tub.y);
    lift(tub);
    EXPECT_EQ(foot->flowerJugReady(), 100);
    EXPECT_EQ(foot->flowerJug(1)->getLocalZOrder(), 4);
    EXPECT_EQ(foot->flowerJug(3)->getPosition(), design(235.235733f, 359.283691f));
    EXPECT_EQ(foot->sparkle()->getPosition(), design(384, 500));
    seconds(1.55);
    EXPECT_EQ(foot->feet()->getPosition(), design(384, 720));
    EXPECT_EQ(foot->flowerBasket()->getPosition(), design(384, 100));
    EXPECT_EQ(foot->flowerBasketReady(), 1);
    expectArrowAt(design(384, 200));
    EXPECT_EQ(foot->hintArrow()->getLocalZOrder(), 160);
}

TEST_F(FootFlowerTest, BasketPourRunsTheFlowerBathAndBringsTheSecondDesk) {
    pour(foot->flowerJug(1), foot->tubTarget());
    seconds(1.6);
    // Dropped away from the tub's middle: home at (384, 100), no pulse.
    pick(foot->flowerBasket());
    EXPECT_EQ(foot->activeTool(), 5);
    EXPECT_EQ(trace.count("sound play Dress_Sound.mp3"), 1);
    EXPECT_FALSE(foot->hintArrow()->isVisible());
    move(500, 900);
    lift({500, 900});
    EXPECT_EQ(foot->flowerBasket()->getPosition(), design(384, 100));
    EXPECT_TRUE(foot->hintArrow()->isVisible());
    // The scale is compared with itself 0.3 s later, so the check holds whatever size the basket
    // rests at.
    float scale = foot->flowerBasket()->getScaleX();
    seconds(0.3);
    EXPECT_EQ(foot->flowerBasket()->getScaleX(), scale);

    // The basket has its own target, not the tub's used for both jugs.
    pour(foot->flowerBasket(), foot->basketTarget());
    double now = 1.0 / 60;
    const auto at = [&](double t) {
        seconds(t - now);
        now = t;
    };
    EXPECT_EQ(foot->flowerBasketReady(), 100);
    at(1.05);
    // The basket is fully tipped at 1.05 s, yet the water and the clock wait until 1.15 s. With
    // the checks at 10.05 and 10.15 s this again gives a rest of nine seconds, from about 1.1 to
    // 10.1 s.
    EXPECT_FLOAT_EQ(foot->flowerBasket()->getRotation(), -45);
    EXPECT_FALSE(foot->petalWater()->isVisible());
    EXPECT_FALSE(clockShown());
    at(1.15);
    EXPECT_TRUE(foot->petalWater()->isVisible());
    EXPECT_FALSE(foot->flowerBasket()->isVisible());
    EXPECT_TRUE(foot->flowerBasketEmpty()->isVisible());
    EXPECT_TRUE(clockShown());
    backKey();
    now += 1.0 / 60;
    EXPECT_EQ(trace.count("scene Level_Screen"), 0);
    at(10.05);
    EXPECT_TRUE(clockShown());
    at(10.15);
    EXPECT_FALSE(clockShown());
    // One more full turn on the second rest.
    EXPECT_FLOAT_EQ(foot->clock().hand()->getRotation(), 720);
    at(12.0);
    EXPECT_GT(foot->feet()->getPositionY(), 720);
    at(12.55);
    EXPECT_FALSE(foot->sparkle()->isVisible());
    EXPECT_EQ(foot->sparkle()->getPosition(), Vec2(2000, 2000));
    at(14.0);
    EXPECT_EQ(foot->towelDesk()->getPosition(), design(200, 100));
    EXPECT_EQ(foot->shinerDesk()->getPosition(), design(384, 120));
    EXPECT_EQ(foot->polishBottle()->getPosition(), design(550, 80));
    EXPECT_EQ(foot->polishDesk()->getPosition(), design(600, 80));
    EXPECT_EQ(foot->backgroundUp()->getPosition(), design(384, 512));
    EXPECT_EQ(foot->flowerBasketEmpty()->getPosition(), design(384, -200));
    EXPECT_EQ(foot->petalWater()->getPosition(), Vec2(383.081482f * kSx + 2000, 600));
    // The second desk is already in place at 14 s, but the towel answers only by 14.55 s.
    EXPECT_EQ(foot->towelReady(), 0);
    at(14.55);
    EXPECT_EQ(foot->towelReady(), 1);
    expectArrowAt(design(200, 200));
    at(15.6);
    EXPECT_EQ(foot->feet()->getPosition(), design(384, 720));
    // The drops were built 1000 higher, at y 1631 for this one, and have come down with the feet.
    EXPECT_EQ(foot->towelDrop(3)->getPosition(), design(530, 631));
    // The bath leaves the step at 5; drying the drops is what moves it on.
    EXPECT_EQ(foot->careStep(), 5);
}

}  // namespace
