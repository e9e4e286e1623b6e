// Level 5 played through headless: the seven tasks in different orders,
// each counted task done on its last target, the completion counted once,
// repeated on a repeated task, and restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/KeyValueStore.h"
#include "shell/GameState.h"
#include "spa_arm_fixture.h"

using namespace engine;

namespace {

// Plays the arm spa through the fixture's tool moves and judges the result by the scene's done
// flags, the UNLOCK_LVL_6 global, the saved key and the trace of sounds and store calls. One suite
// runs whole tasks in several orders. A second takes a table of member function pointers, one to
// prepare a task and one to treat target k, so a single test body serves every counted task. The
// last fixture finishes the level first, then looks at what a further arm or a restart does.
class ArmCompletionTest : public arm_test::ArmSpaTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(ArmCompletionTest, SeventhTaskCompletesWhateverTheOrder) {
    const std::vector<int>& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        doTask(order[i]);
        ASSERT_EQ(arm->doneFlag(order[i]), 1) << "task " << order[i];
        // The last task is left out because it is the one that unlocks: with seven tasks the check
        // runs for i = 0 to 5.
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
    // Reading the key again after the reopen keeps the check from resting on the global alone.
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_6_KEY"), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, ArmCompletionTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6, 7},
                                           std::vector<int>{7, 6, 5, 4, 3, 2, 1},
                                           std::vector<int>{4, 1, 6, 3, 7, 2, 5}));

// Each counted task done target (or move) by target, in number order: the
// flag and its feedback wait for the last one.
class ArmCountedTest;
// prepare leaves just count treatments to go; treat(k) then performs the k-th of them, counted
// from 1. The class is declared ahead because these pointers name it before its definition.
struct ArmCountedTask {
    const char* what;
    int task;
    int count;
    void (ArmCountedTest::*prepare)();
    void (ArmCountedTest::*treat)(int k);
};

// The steps are public since the table below takes their addresses from outside the class.
class ArmCountedTest : public arm_test::ArmSpaTest, public ::testing::WithParamInterface<ArmCountedTask> {
public:
    // Drops, probes and the crowded targets small enough to be met one by one.
    std::vector<const char*> smallImages() const override {
        return {"Spa_Drop.png", "dott_sprite.png"};
    }
    void rinsedPlates() { soapAndRinse(); }
    void rinsedMasks() {
        rinseMask(1);
        rinseMask(2);
    }
    void onPage3() { goToPage(3); }
    void poppedPimples() {
        popAll();
        seconds(0.1);  // the last mark finishes growing
    }
    // The task needs both arms brushed, so with the left one finished the 255 moves counted are
    // the right arm's alone.
    void leftDustBrushed() { brushArm(1); }
    void onPage4() { goToPage(4); }
    void washingTowel(int k) { wipeDrop(3, k); }
    void lotionTowel(int k) { wipeDrop(6, k); }
    void cutLeftPiece(int k) {
        pickTool(9);
        moveTo(fingerOn(9, centreOf(arm->hairPiece(1, k))));
        lift();
        seconds(0.55);  // the re-arm
    }
    void popPimple(int k) { pop(k); }
    // All four marks are handed over so the finger point can be chosen to touch mark k alone; a
    // move that also soothed a neighbour would finish the task before its fourth treatment.
    void sootheMark(int k) {
        std::vector<const Sprite*> marks;
        for (int j = 1; j <= 4; ++j) marks.push_back(arm->marks().mark(j));
        pickTool(8);
        moveTo(soloFinger(8, arm->marks().mark(k), marks, arm_test::kProbeOffset[8]));
        lift();
    }
    // One brush move over the right arm's dust.
    void brushRightOnce(int k) {
        pickTool(10);
        // The point alternates by a pixel, +1 for odd k and +0 for even k, so each touch differs
        // from the one before and counts as a move.
        moveTo(fingerOn(10, centreOf(arm->armDust(2))) + Vec2(float(k % 2), 0));
        lift();
    }
    void sprayPatch(int k) { spray(k); }
};

TEST_P(ArmCountedTest, IsDoneOnItsLastTargetNotOneBefore) {
    const ArmCountedTask& t = GetParam();
    (this->*t.prepare)();
    expectDoneOnTheLast(t.task, t.count, [&](int k) { (this->*t.treat)(k); });
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, ArmCountedTest,
    ::testing::Values(
        ArmCountedTask{"WashingTowel", 1, 15, &ArmCountedTest::rinsedPlates, &ArmCountedTest::washingTowel},
        ArmCountedTask{"LotionTowel", 2, 15, &ArmCountedTest::rinsedMasks, &ArmCountedTest::lotionTowel},
        ArmCountedTask{"Trimming", 3, 7, &ArmCountedTest::onPage3, &ArmCountedTest::cutLeftPiece},
        ArmCountedTask{"Pimples", 4, 4, &ArmCountedTest::onPage3, &ArmCountedTest::popPimple},
        ArmCountedTask{"Marks", 5, 4, &ArmCountedTest::poppedPimples, &ArmCountedTest::sootheMark},
        ArmCountedTask{"ArmDust", 6, 255, &ArmCountedTest::leftDustBrushed, &ArmCountedTest::brushRightOnce},
        ArmCountedTask{"HairDust", 7, 2, &ArmCountedTest::onPage4, &ArmCountedTest::sprayPatch}),
    [](const auto& info) { return std::string(info.param.what); });

class ArmLevelDoneTest : public arm_test::ArmSpaTest {
protected:
    void SetUp() override {
        ArmSpaTest::SetUp();
        for (int task = 1; task <= 7; ++task) doTask(task);
        ASSERT_EQ(UNLOCK_LVL_6, 1);
        seconds(1.1);
        // Drops the sounds and saves of the seven tasks, so the counts in the tests start from
        // zero.
        trace.clear();
    }
};

TEST_F(ArmLevelDoneTest, TheOtherArmsTrimmingRepeatsTheCompletionAndTheNextButtonLeadsToTheMap) {
    // Task 3 trimmed only arm 1, so arm 2 still has all its hair to cut.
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
    // arm still points at the layer from before the restart, so it is only compared by address and
    // the state is read through fresh.
    Arm_Spa* fresh = layer<Arm_Spa>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, arm);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(fresh->doneFlag(k), 0);
    // Tag 1 is an unsprayed patch; spraying sets it to 2.
    EXPECT_EQ(fresh->hairDust(1)->getTag(), 1);
    EXPECT_FALSE(fresh->marks().popped(1));
    EXPECT_EQ(UNLOCK_LVL_6, 1);
}

}  // namespace
