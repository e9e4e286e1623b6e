// Level 6 played through headless: the seven tasks in different orders,
// completion counted once, and the next button, which answers at once even
// when a special mode's end completed the level.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/KeyValueStore.h"
#include "shell/GameState.h"
#include "shell/LevelScenes.h"
#include "spa_back_fixture.h"

using namespace engine;

namespace {

class BackCompletionTest : public back_test::BackSpaTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(BackCompletionTest, SeventhTaskCompletesWhateverTheOrder) {
    const std::vector<int>& order = GetParam();
    for (std::size_t i = 0; i < order.size(); ++i) {
        doTask(order[i]);
        ASSERT_EQ(back->doneFlag(order[i]), 1) << "task " << order[i];
        if (i + 1 < order.size()) {
            ASSERT_EQ(UNLOCK_LVL_7, 0) << "after task " << order[i];
        }
    }
    EXPECT_EQ(UNLOCK_LVL_7, 1);
    EXPECT_EQ(sounds("Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_7_KEY 1"), 1);
    EXPECT_GE(trace.count("store flush"), 1);
    // Seven task feedbacks, plus the three rinses that show drops.
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 10);
    EXPECT_TRUE(back->toolsReady());
    seconds(1.1);
    EXPECT_NEAR(back->nextButton()->getPositionX(), 700 * sx(), 1e-3);
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_7_KEY"), 1);

    tapNode(back->nextButton());
    EXPECT_EQ(sounds("Tap_2.mp3"), 1);
    seconds(0.6);
    EXPECT_EQ(trace.count("scene Level_Screen"), 1);
}

// The oil last, the stones last, the washing last.
INSTANTIATE_TEST_SUITE_P(Orders, BackCompletionTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 5, 6, 7, 4},
                                           std::vector<int>{4, 5, 7, 3, 2, 1, 6},
                                           std::vector<int>{6, 4, 5, 7, 1, 2, 3}));

class BackDoneTest : public back_test::BackSpaTest {};

TEST_F(BackDoneTest, ARepeatedRoundReplaysItsFeedbackWithoutCountingTwice) {
    for (int task = 1; task <= 7; ++task) doTask(task);
    ASSERT_EQ(UNLOCK_LVL_7, 1);
    trace.clear();
    doTask(1);
    EXPECT_EQ(back->doneFlag(1), 1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);  // the rinse and the towel
    EXPECT_EQ(sounds("Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_7_KEY 1"), 1);
}

TEST(BackLevelTable, LevelSixOpensTheBackSpa) { EXPECT_EQ(levelSceneFactory(6), &Back_Spa::createScene); }

}  // namespace
