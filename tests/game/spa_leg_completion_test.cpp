// Level 3 played through headless: the seven tasks in different orders,
// completion counted once, repeated on a repeated task, and the next button.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/KeyValueStore.h"
#include "shell/GameState.h"
#include "shell/LevelScenes.h"
#include "spa_leg_fixture.h"

using namespace engine;

namespace {

// Plays whole levels through doTask and watches what the seven done flags bring about together.
// The parameter is an order of task numbers, and it can vary because a task first goes to its own
// desk page. Level 4 opens with the last missing flag. The second fixture starts from that
// finished state to try a repeated task and a restart.
class LegCompletionTest : public leg_test::LegSpaTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(LegCompletionTest, SeventhTaskCompletesWhateverTheOrder) {
    const std::vector<int>& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        doTask(order[i]);
        ASSERT_EQ(leg->doneFlag(order[i]), 1) << "task " << order[i];
        if (i + 1 < order.size()) {
            ASSERT_EQ(UNLOCK_LVL_4, 0) << "after task " << order[i];
        }
    }
    EXPECT_EQ(UNLOCK_LVL_4, 1);
    EXPECT_EQ(sounds("Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_4_KEY 1"), 1);
    EXPECT_GE(trace.count("store flush"), 1);
    // Seven task feedbacks, plus the rinse of the soap and the end of the
    // lotion washing.
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 9);
    seconds(1.1);
    EXPECT_NEAR(leg->nextButton()->getPositionX(), 700 * sx(), 1e-3);
    // Reading through a reopened store checks the saved value, which the global alone would not
    // show.
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_4_KEY"), 1);
}

// The mixed order visits pages 3, 1, 4, 3, 4, 2 and 3, so it comes back to pages where some tasks
// are already done.
INSTANTIATE_TEST_SUITE_P(Orders, LegCompletionTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6, 7},
                                           std::vector<int>{7, 6, 5, 4, 3, 2, 1},
                                           std::vector<int>{4, 1, 6, 3, 7, 2, 5}));

class LegLevelDoneTest : public leg_test::LegSpaTest {
protected:
    // The trace is cleared last, so the tests count sounds and store writes from zero after a
    // finished level.
    void SetUp() override {
        LegSpaTest::SetUp();
        for (int task = 1; task <= 7; ++task) doTask(task);
        ASSERT_EQ(UNLOCK_LVL_4, 1);
        seconds(1.1);
        trace.clear();
    }
};

// All seven flags are still 1, so finishing a single task again is enough to complete the level
// again.
TEST_F(LegLevelDoneTest, ARepeatedRoundReplaysFeedbackAndCompletionAndSavesAgain) {
    doTask(1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);  // the rinse and the towel
    EXPECT_EQ(sounds("Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_4_KEY 1"), 1);
}

// The flags and tags belong to the layer and start afresh with it, while UNLOCK_LVL_4 lives
// outside the scene and stays 1.
TEST_F(LegLevelDoneTest, RestartBuildsAnUntreatedLegAndKeepsLevelFourOpen) {
    leg->restartgame(nullptr);
    settle();
    Leg_Spa* fresh = layer<Leg_Spa>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, leg);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(fresh->doneFlag(k), 0);
    EXPECT_EQ(fresh->scratch(1)->getTag(), 1);
    EXPECT_EQ(fresh->strayHair(3)->getTag(), 1);
    EXPECT_EQ(UNLOCK_LVL_4, 1);
}

TEST(LegLevelTable, LevelThreeOpensTheLegSpa) { EXPECT_EQ(levelSceneFactory(3), &Leg_Spa::createScene); }

}  // namespace
