// The back spa's pimples, one per popping with the scene held still, and
// the marks they leave, soothed only once shown.
#include <gtest/gtest.h>

#include "spa_back_fixture.h"

using namespace engine;

namespace {

class BackPimplesTest : public back_test::BackSpaTest {
protected:
    void SetUp() override {
        BackSpaTest::SetUp();
        goToPage(4);
    }
    Vec2 popperOn(int k) const { return fingerFor(back->marks().mark(k)->getPosition(), {0, 120}); }
};

TEST_F(BackPimplesTest, APoppingHoldsTheSceneTwoSecondsAndTakesOnePimple) {
    pickTool(11);
    moveTo(popperOn(1));
    EXPECT_EQ(back->marks().current(), 1);
    EXPECT_EQ(back->marks().markState(1), 1);
    // A move onto a second pimple before the popping starts waits for its
    // own popping.
    moveTo(popperOn(2));
    EXPECT_FALSE(back->marks().popped(2));
    EXPECT_TRUE(back->listenersPaused());
    EXPECT_EQ(sounds("Pimple Burst.mp3"), 1);
    EXPECT_EQ(back->heldTool(11)->getAnchorPoint(), Vec2(0.6f, 0.9f));
    EXPECT_EQ(back->heldTool(11)->getPosition(), back->marks().pimple(1)->getPosition());
    backKey();
    seconds(0.65);
    EXPECT_EQ(back->marks().pimple(1)->getFileName(), "Spa_Pimple_3.png");
    seconds(1.4);
    EXPECT_EQ(trace.count("scene Level_Screen"), 0);
    EXPECT_FALSE(back->listenersPaused());
    EXPECT_FLOAT_EQ(back->marks().mark(1)->getScaleX(), sx());
    EXPECT_EQ(back->marks().pimple(1)->getPosition(), design(200000, 200000));
    EXPECT_EQ(back->marks().current(), 0);
    // The popper went back to the desk with the finger still down.
    EXPECT_EQ(back->activeTool(), 0);
    EXPECT_EQ(back->heldTool(11)->getAnchorPoint(), Vec2(0.6f, 0.1f));
    EXPECT_EQ(back->heldTool(11)->getPosition(), design(500000, 500000));
    EXPECT_TRUE(back->toolDesk(11)->isVisible());
    moveTo(popperOn(2));
    EXPECT_FALSE(back->marks().popped(2));
    lift();
    EXPECT_EQ(back->doneFlag(5), 0);
}

TEST_F(BackPimplesTest, FivePoppingsFinishThePimplesAndFiveSoothedMarksTheMarks) {
    pickTool(13);
    for (int k = 1; k <= 5; ++k) moveTo(fingerFor(back->marks().mark(k)->getPosition(), {0, 100}));
    lift();
    // Nothing shown yet, nothing to soothe.
    EXPECT_EQ(sounds("Slide.mp3"), 0);

    for (int k = 1; k <= 5; ++k) {
        popPimple(k);
        EXPECT_EQ(back->doneFlag(5), k == 5 ? 1 : 0) << k;
    }
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(back->marks().markState(k), 1);
    marksTask();
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(back->marks().markState(k), 2);
    EXPECT_EQ(sounds("Slide.mp3"), 5);
    seconds(1.1);
    EXPECT_EQ(back->marks().mark(3)->getOpacity(), 0);
    EXPECT_EQ(back->doneFlag(7), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);
}

}  // namespace
