// Level 8 played through headless: every task's feedback, completion from
// different task orders, completion repeated, and the next button.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/KeyValueStore.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"
#include "spa_scene_fixture.h"

using namespace engine;

namespace {

// Plays all ten face-spa tasks and checks what finishing the level sets off: the unlock flag, its
// saving, the sounds and the next button. The parameter is the order of tasks, since completion
// must depend on the tenth one done and not on which task it is. A second fixture starts from a
// finished level and looks at repeated tasks, muted sound, the next button and a restart.
class SpaCompletionTest : public spa_test::SpaSceneTest, public ::testing::WithParamInterface<std::vector<int>> {
protected:
    // Level 9 must stay locked after each task but the last. The ASSERT macros need a function
    // returning void, and a failure leaves this helper, not the calling test.
    void playAll(const std::vector<int>& order) {
        for (size_t i = 0; i < order.size(); ++i) {
            doTask(order[i]);
            ASSERT_EQ(spa->doneFlag(order[i]), 1) << "task " << order[i];
            if (i + 1 < order.size()) {
                ASSERT_EQ(UNLOCK_LVL_9, 0) << "after task " << order[i];
            }
        }
    }
};

TEST_P(SpaCompletionTest, TenthTaskCompletesWhateverTheOrder) {
    playAll(GetParam());
    EXPECT_EQ(UNLOCK_LVL_9, 1);
    EXPECT_EQ(trace.count("sound play Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_9_KEY 1"), 1);
    EXPECT_GE(trace.count("store flush"), 1);
    // Ten task feedbacks plus one per finished wash.
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 13);
    // The next button sets off on the finishing move, with a back-out ease.
    struct Sample {
        int frames;
        Leg leg;
    };
    // Frames are counted from the finishing move, so the loop steps 6, 24, 30 and 60. At frame 30
    // the button has run past 700 because the ease overshoots, and by frame 60 it has come back to
    // rest.
    const Sample samples[] = {{6, Leg::OnTheWay}, {30, Leg::PastEnd}, {60, Leg::AtEnd}, {120, Leg::AtEnd}};
    int done = 0;
    for (const Sample& s : samples) {
        frames(s.frames - done);
        done = s.frames;
        EXPECT_TRUE(legOf(spa->nextButton()->getPositionX(), 900 * sx(), 700 * sx()) == s.leg) << done;
    }
    // Reads the flag from the store after reopening it, so the value must have been saved and not
    // just held in memory.
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_9_KEY"), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, SpaCompletionTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                           std::vector<int>{10, 9, 8, 6, 7, 5, 4, 3, 2, 1},
                                           std::vector<int>{4, 9, 1, 6, 8, 3, 10, 7, 2, 5}));

class SpaLevelDoneTest : public spa_test::SpaSceneTest {
protected:
    void SetUp() override {
        SpaSceneTest::SetUp();
        // Task 8 comes last here, so it is the one that completes the level.
        for (int task : {1, 2, 3, 4, 5, 6, 7, 9, 10, 8}) doTask(task);
        ASSERT_EQ(UNLOCK_LVL_9, 1);
        // Lets the next button finish its slide, then empties the trace so each test counts just
        // its own sounds and saves.
        seconds(1.1);
        trace.clear();
    }
};

TEST_F(SpaLevelDoneTest, RepeatedTaskReplaysFeedbackAndCompletionAndSavesAgain) {
    layNoseStrip();
    seconds(4.1);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 1);
    EXPECT_EQ(trace.count("sound play Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_9_KEY 1"), 1);
    EXPECT_EQ(trace.count("store flush"), 1);
    EXPECT_NEAR(spa->nextButton()->getPositionX(), 700 * sx(), 1.0);
}

TEST_F(SpaLevelDoneTest, SoundOffStillSavesButPlaysNothing) {
    MUSIC = 0;
    // Keeps the old sparkle so that the repeated task can be shown to have made a new one.
    ParticleSystem* earlier = spa->taskSparkle();
    layNoseStrip();
    seconds(4.1);
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_9_KEY 1"), 1);
    // The repeated task still bursts its own sparkle.
    ASSERT_NE(spa->taskSparkle(), earlier);
    EXPECT_EQ(spa->taskSparkle()->getParent(), spa);
}

TEST_F(SpaLevelDoneTest, NextButtonAnswersOnceAndOnlyWithNoToolHeld) {
    goToPage(5);
    pickTool(13);
    Vec2 next = centreOf(spa->nextButton());
    // While the cream is held, a tap on the button must do nothing. After the drop the first tap
    // sets the tag to 0, which shuts out the second.
    down(next.x, next.y, 1);  // a second finger while the cream is held
    up(next.x, next.y, 1);
    EXPECT_EQ(trace.count("sound play Tap_2.mp3"), 0);
    lift();
    tap(next.x, next.y);
    tap(next.x, next.y);  // during the fade: the tag is 0 now
    EXPECT_EQ(trace.count("sound play Tap_2.mp3"), 1);
    EXPECT_EQ(spa->nextButton()->getTag(), 0);
    settle();
    EXPECT_NE(layer<Level_Screen>(), nullptr);
}

TEST_F(SpaLevelDoneTest, RestartBeginsAfreshWithLevelNineStillOpen) {
    spa->restartgame(nullptr);
    settle();
    SpaScene* fresh = layer<SpaScene>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, spa);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(fresh->doneFlag(k), 0);
    // The unlock is a global that outlives the scene, while the done flags and the page start
    // over.
    EXPECT_EQ(UNLOCK_LVL_9, 1);
    EXPECT_EQ(fresh->currentPage(), 1);
}

}  // namespace
