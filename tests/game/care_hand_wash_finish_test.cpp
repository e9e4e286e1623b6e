// The end of the hand-wash chain played headless: the cream set, squeezed
// and rubbed in with its timing, a completion that comes again after a long
// rub and must change nothing, the shiner and polish coats on ten nails,
// and the completion with its one save and the next button.
#include <gtest/gtest.h>

#include <string>

#include "hand_wash_fixture.h"
#include "shell/GameState.h"

using namespace engine;
using namespace hand_test;

namespace {

class HandFinishTest : public HandWashTest {
protected:
    void SetUp() override {
        HandWashTest::SetUp();
        washHands();
        soak();
        wipeMilk();
        cleanNails();
        goToPage(3);
        seconds(3.0);  // the nail praise
        trace.clear();
    }
    // One move on the hand's first cream layer every frame for `s` seconds.
    void rubFor(Hand h, double s) {
        pick(hand->creamLayer(h, 0));
        const Vec2 c = centreOf(hand->creamLayer(h, 0));
        for (int i = 0; i < int(s * 60); ++i) {
            move(c.x + float(i % 2), c.y);
            frames(1);
        }
        lift();
    }
    void coat(int n, float probeY) { to(fingerFor(hand->nailDot(n)->getPosition(), {0, probeY})); }
};

TEST_F(HandFinishTest, CreamWaitsForATapOnEachHandAndAHandCanTakeItAgain) {
    setCream(kLeft);
    EXPECT_EQ(trace.count("sound play Cream_S.mp3"), 1);
    EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), 1);
    EXPECT_EQ(hand->cream().held->getPosition(), screenAt({214, 645}));
    EXPECT_EQ(hand->cream().held->getAnchorPoint(), Vec2(0.2f, 1));
    EXPECT_EQ(hand->careStep(), 0);
    EXPECT_EQ(hand->creamSqueeze(kLeft), 1);
    squeeze(hand->cream());
    EXPECT_EQ(trace.count("sound play Tap_1.mp3"), 1);
    EXPECT_EQ(hand->creamSqueeze(kLeft), 100);
    EXPECT_EQ(hand->careStep(), 5);
    EXPECT_EQ(hand->cream().held->getPosition(), screenAt({50000, 50000}));
    EXPECT_EQ(hand->creamLayer(kLeft, 0)->getOpacity(), 255);

    // The left hand takes the cream again and waits for another tap.
    setCream(kLeft);
    EXPECT_EQ(hand->creamSqueeze(kLeft), 1);
    setCream(kRight);  // not while the cream rests on the left hand
    EXPECT_EQ(hand->creamSqueeze(kRight), 0);
    squeeze(hand->cream());
    setCream(kRight);
    squeeze(hand->cream());
    EXPECT_EQ(hand->careStep(), 50);
    EXPECT_TRUE(hand->creamArrow(kLeft)->isVisible());
    EXPECT_TRUE(hand->creamArrow(kRight)->isVisible());
}

TEST_F(HandFinishTest, RubbedCreamEndsTheStepThreeSecondsAfterTheSecondHandBegins) {
    creamHands();
    ASSERT_EQ(hand->careStep(), 50);
    trace.clear();
    rub(kLeft);
    EXPECT_EQ(trace.count("sound play Tap_7.mp3"), 1);
    EXPECT_FALSE(hand->creamArrow(kLeft)->isVisible());
    EXPECT_EQ(hand->creamed(kLeft), 1);
    rub(kLeft);  // a creamed hand does not take a second rub
    EXPECT_EQ(trace.count("sound play Tap_7.mp3"), 1);
    seconds(3.5);
    EXPECT_EQ(hand->careStep(), 50) << "one hand is not enough";
    EXPECT_EQ(hand->creamLayer(kLeft, 2)->getOpacity(), 0);

    rub(kRight);
    seconds(2.9);
    EXPECT_EQ(hand->careStep(), 50);
    seconds(0.2);
    EXPECT_EQ(hand->careStep(), 6);
    EXPECT_EQ(praises(), 1);
    for (Hand h : {kLeft, kRight})
        for (int layer = 0; layer < 3; ++layer) EXPECT_EQ(hand->creamLayer(h, layer)->getOpacity(), 0);
    seconds(0.2);
    EXPECT_GT(hand->shiner().desk->getScaleX(), kSx);
}

TEST_F(HandFinishTest, ALateSecondCreamCompletionLeavesTheShinerAndPolishAlone) {
    creamHands();
    trace.clear();
    // A long rub on one hand and the other rubbed 1.5 s later: the cream
    // step's end comes more than once.
    rubFor(kLeft, 1.5);
    rub(kRight);
    seconds(1.6);
    ASSERT_EQ(hand->careStep(), 6);
    EXPECT_EQ(praises(), 1);

    // The shiner held across the later ends stays in the hand.
    coatNails(hand->shiner().desk, 150, 1, 5, true);
    seconds(4.0);
    EXPECT_EQ(hand->activeTool(), 6);
    EXPECT_FALSE(hand->shiner().desk->isVisible());
    EXPECT_EQ(praises(), 1);
    for (int n = 6; n <= 10; ++n) coat(n, 150);
    lift();
    EXPECT_EQ(hand->careStep(), 7);
    seconds(3.0);
    EXPECT_EQ(hand->careStep(), 7);
    pick(hand->polish().desk);
    EXPECT_EQ(hand->activeTool(), 7);
    lift();
}

TEST_F(HandFinishTest, TenShinesThenTenPolishesCompleteTheLevelOnce) {
    creamHands();
    rubIn();
    trace.clear();
    // The polish does not answer before the shine is done.
    pick(hand->polish().desk);
    EXPECT_EQ(hand->activeTool(), 0);
    lift();

    pick(hand->shiner().desk);
    EXPECT_EQ(trace.count("sound play Shiner_S.mp3"), 1);
    for (int n = 1; n <= 9; ++n) coat(n, 150);
    coat(1, 150);  // a nail takes one coat only
    EXPECT_EQ(trace.count("sound play Flower_Sound.mp3"), 9);
    EXPECT_EQ(hand->nailDot(1)->getTag(), 2);
    EXPECT_EQ(hand->nailDot(10)->getTag(), 1);
    EXPECT_FALSE(hand->shiner().desk->isVisible());
    coat(10, 150);
    // The tenth parks the shiner at once; the rest of the drag does nothing.
    EXPECT_EQ(hand->careStep(), 7);
    EXPECT_EQ(hand->activeTool(), 0);
    EXPECT_TRUE(hand->shiner().desk->isVisible());
    EXPECT_EQ(hand->shiner().held->getPosition(), screenAt({50000, 50000}));
    coat(3, 100);
    EXPECT_EQ(hand->nailDot(3)->getTag(), 2);
    lift();
    seconds(1.0);
    EXPECT_EQ(hand->nailShiner(10)->getOpacity(), 255);
    EXPECT_EQ(hand->nailPolish(10)->getOpacity(), 0);

    pick(hand->firstPolishDesk());  // either polish icon takes the applicator
    EXPECT_EQ(hand->activeTool(), 7);
    EXPECT_TRUE(hand->firstPolishDesk()->isVisible());
    EXPECT_EQ(trace.count("sound play Polish_S.mp3"), 1);
    for (int n = 10; n >= 2; --n) coat(n, 100);
    lift();
    EXPECT_EQ(hand->careStep(), 7);
    coatNails(hand->polish().desk, 100, 1, 1);
    EXPECT_EQ(hand->careStep(), 0);
    EXPECT_EQ(trace.count("sound play Flower_Sound.mp3"), 20);
    EXPECT_EQ(praises(), 0) << "the coats end with the burst only";
    seconds(0.9);
    EXPECT_EQ(trace.count("sound play Well_Done.mp3"), 0);
    EXPECT_EQ(UNLOCK_LVL_5, 0);
    seconds(0.2);
    EXPECT_EQ(trace.count("sound play Well_Done.mp3"), 1);
    EXPECT_EQ(UNLOCK_LVL_5, 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_5_KEY 1"), 1);
    EXPECT_EQ(trace.count("store set"), 1);
    EXPECT_EQ(trace.count("store flush"), 1);
    seconds(1.0);
    EXPECT_EQ(hand->nextButton()->getPosition(), screenAt({700, 800}));
    EXPECT_EQ(hand->nailPolish(1)->getOpacity(), 255);

    // After it no tool answers; the next button leads to the map with a tap.
    pick(hand->shiner().desk);
    EXPECT_EQ(hand->activeTool(), 0);
    lift();
    trace.clear();
    tapNode(hand->nextButton());
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 1);
    EXPECT_TRUE(director().inTransition());
    settle();
    EXPECT_EQ(trace.count("scene Level_Screen"), 1);
    EXPECT_EQ(trace.count("store set"), 0);
}

}  // namespace
