// Level 5 played through headless: the seven tasks in different orders,
// the completion counted once, repeated on a repeated task, and restart.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/KeyValueStore.h"
#include "shell/GameState.h"
#include "spa_arm_fixture.h"

using namespace engine;

namespace {

// Plays the arm level's seven tasks in several orders and checks that the next level opens only
// with the last of them, both in the global and in the reopened store. The second fixture starts
// from a finished level, to show that finishing a repeatable task runs the completion again and
// that a restart clears the scene but not the progress.
class ArmCompletionTest : public arm_test::ArmSpaTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(ArmCompletionTest, SeventhTaskCompletesWhateverTheOrder) {
    const std::vector<int>& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        doTask(order[i]);
        ASSERT_EQ(arm->doneFlag(order[i]), 1) << "task " << order[i];
        // The last task is left out because it is the one that opens level 6.
        if (i + 1 < order.size()) {
            ASSERT_EQ(UNLOCK_LVL_6, 0) << "after task " << order[i];
        }
    }
    EXPECT_EQ(UNLOCK_LVL_6, 1);
    EXPECT_EQ(sounds("Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_6_KEY 1"), 1);
    EXPECT_GE(trace.count("store flush"), 1);
    // Seven task feedbacks, plus the washing's rinse and the two rinsed masks.
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 10);
    seconds(1.1);
    EXPECT_NEAR(arm->nextButton()->getPositionX(), 700 * sx(), 1e-3);
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_6_KEY"), 1);
}

// In the reversed order, task 5 has to pop the pimples itself before soothing them, so task 4 then
// finds nothing left to pop and its flag is already set.
INSTANTIATE_TEST_SUITE_P(Orders, ArmCompletionTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6, 7},
                                           std::vector<int>{7, 6, 5, 4, 3, 2, 1},
                                           std::vector<int>{4, 1, 6, 3, 7, 2, 5}));

class ArmLevelDoneTest : public arm_test::ArmSpaTest {
protected:
    void SetUp() override {
        ArmSpaTest::SetUp();
        for (int task = 1; task <= 7; ++task) doTask(task);
        ASSERT_EQ(UNLOCK_LVL_6, 1);
        seconds(1.1);
        // Cleared last, so the tests count only what happens after the level was finished.
        trace.clear();
    }
};

TEST_F(ArmLevelDoneTest, TheOtherArmsTrimmingRepeatsTheCompletionAndTheNextButtonLeadsToTheMap) {
    // Task 3 trims arm 1 only, so the second arm still has its hair to cut.
    trimArm(2);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 1);
    EXPECT_EQ(sounds("Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_6_KEY 1"), 1);
    tapNode(arm->nextButton());
    EXPECT_EQ(arm->nextButton()->getTag(), 0);
    EXPECT_EQ(sounds("Tap_2.mp3"), 1);
    settle();
    EXPECT_EQ(trace.matching("scene ").back(), "scene Level_Screen");
}

TEST_F(ArmLevelDoneTest, RestartBuildsUntreatedArmsAndKeepsLevelSixOpen) {
    arm->restartgame(nullptr);
    settle();
    Arm_Spa* fresh = layer<Arm_Spa>();
    ASSERT_NE(fresh, nullptr);
    // A different pointer proves that the restart built a new layer instead of tidying the old
    // one.
    ASSERT_NE(fresh, arm);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(fresh->doneFlag(k), 0);
    EXPECT_EQ(fresh->hairDust(1)->getTag(), 1);
    EXPECT_FALSE(fresh->marks().popped(1));
    EXPECT_EQ(UNLOCK_LVL_6, 1);
}

}  // namespace
