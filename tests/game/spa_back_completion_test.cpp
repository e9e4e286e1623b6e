// Level 6 played through headless: the seven tasks in different orders,
// each counted task done on its last target, completion counted once, and
// the next button, which answers at once even when a special mode's end
// completed the level.
#include <gtest/gtest.h>

#include <string>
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

// Each counted task done target (or move) by target, in number order: the
// flag and its feedback wait for the last one.
class BackCountedTest;
struct BackCountedTask {
    const char* what;
    int task;
    int count;
    void (BackCountedTest::*prepare)();
    void (BackCountedTest::*treat)(int k);
};

class BackCountedTest : public back_test::BackSpaTest, public ::testing::WithParamInterface<BackCountedTask> {
public:
    // Drops, probes and the crowded targets small enough to be met one by one.
    std::vector<const char*> smallImages() const override {
        return {"Spa_Drop.png", "dott_sprite.png", "BSpa_Rush.png"};
    }
    void rinsedPlates() { soapAndRinsePlates(); }
    void rinsedRound2() { lotionAndRinse(2); }
    void rinsedRound3() { lotionAndRinse(3); }
    void oilPoured() {
        goToPage(5);
        pourOil();
    }
    void onPage4() { goToPage(4); }
    void poppedPimples() { pimplesTask(); }
    void stonesLaid() { layAllStones(); }
    void firstTowel(int k) { wipeDrop(3, k); }
    void secondTowel(int k) { wipeDrop(6, k); }
    void thirdTowel(int k) { wipeDrop(9, k); }
    // One counted rubbing move in the sheen.
    void rubOnce(int k) {
        const Vec2 sheen = centreOf(back->oilSheen());
        press(sheen);
        moveTo(sheen + Vec2(float(k % 2 + 1), 0));
        lift(sheen);
    }
    void pop(int k) { popPimple(k); }
    void stoneBack(int k) { stoneToPlate(k); }
    void sootheMark(int k) {
        std::vector<const Sprite*> marks;
        for (int j = 1; j <= 5; ++j) marks.push_back(back->marks().mark(j));
        pickTool(13);
        moveTo(soloFinger(13, back->marks().mark(k), marks, {0, 100}));
        lift();
    }
};

TEST_P(BackCountedTest, IsDoneOnItsLastTargetNotOneBefore) {
    const BackCountedTask& t = GetParam();
    (this->*t.prepare)();
    expectDoneOnTheLast(t.task, t.count, [&](int k) { (this->*t.treat)(k); });
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, BackCountedTest,
    ::testing::Values(
        BackCountedTask{"FirstTowel", 1, 15, &BackCountedTest::rinsedPlates, &BackCountedTest::firstTowel},
        BackCountedTask{"SecondTowel", 2, 15, &BackCountedTest::rinsedRound2, &BackCountedTest::secondTowel},
        BackCountedTask{"ThirdTowel", 3, 15, &BackCountedTest::rinsedRound3, &BackCountedTest::thirdTowel},
        BackCountedTask{"Oil", 4, 255, &BackCountedTest::oilPoured, &BackCountedTest::rubOnce},
        BackCountedTask{"Pimples", 5, 5, &BackCountedTest::onPage4, &BackCountedTest::pop},
        BackCountedTask{"Stones", 6, 5, &BackCountedTest::stonesLaid, &BackCountedTest::stoneBack},
        BackCountedTask{"Marks", 7, 5, &BackCountedTest::poppedPimples, &BackCountedTest::sootheMark}),
    [](const auto& info) { return std::string(info.param.what); });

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
