// Level 3 played through headless: the seven tasks in different orders,
// each counted task done on its last target, completion counted once,
// repeated on a repeated task, and the next button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/KeyValueStore.h"
#include "shell/GameState.h"
#include "shell/LevelScenes.h"
#include "spa_leg_fixture.h"

using namespace engine;

namespace {

// The parameter is the order in which the seven tasks are played, and each run starts on a freshly
// built scene.
class LegCompletionTest : public leg_test::LegSpaTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(LegCompletionTest, SeventhTaskCompletesWhateverTheOrder) {
    const std::vector<int>& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        doTask(order[i]);
        ASSERT_EQ(leg->doneFlag(order[i]), 1) << "task " << order[i];
        // The last task is exempt: the level must stay locked through tasks one to six and open
        // only on the seventh.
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
    // The button needs time to reach its place, so its x is read only after 1.1 s on the virtual
    // clock.
    seconds(1.1);
    EXPECT_NEAR(leg->nextButton()->getPositionX(), 700 * sx(), 1e-3);
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_4_KEY"), 1);
}

// Each order must hold every task from 1 to 7 once, or completion would not fall on the last
// entry. The three end on different tasks: 7, 1 and 5.
INSTANTIATE_TEST_SUITE_P(Orders, LegCompletionTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6, 7},
                                           std::vector<int>{7, 6, 5, 4, 3, 2, 1},
                                           std::vector<int>{4, 1, 6, 3, 7, 2, 5}));

// Each counted task done target by target, in number order: the flag and
// its feedback wait for the last target.
class LegCountedTest;
// One row of the table: prepare runs once, then treat runs with k from 1 to count. The class is
// declared ahead because the member pointers name it.
struct LegCountedTask {
    const char* what;
    int task;
    int count;
    void (LegCountedTest::*prepare)();
    void (LegCountedTest::*treat)(int k);
};

// The steps are public because the table outside the class takes their addresses.
class LegCountedTest : public leg_test::LegSpaTest, public ::testing::WithParamInterface<LegCountedTask> {
public:
    // Drops, probes and the crowded targets small enough to be met one by one.
    std::vector<const char*> smallImages() const override {
        // SetUp writes these images before it creates the scene, so the sprites are built at the
        // small size. Otherwise soloSpot might find no point where a probe meets one target alone.
        return {"Spa_Drop.png", "dott_sprite.png", "LS_Hair_Cut.png"};
    }
    void rinsedPlates() { soapAndRinse(); }
    // Washing both areas chimes once and brings out the drops. That chime falls before
    // expectDoneOnTheLast takes its starting count, so it isn't charged to the towel.
    void washedAreas() {
        goToPage(2);
        washArea(1);
        washArea(2);
        seconds(1.1);
    }
    void onPage3() { goToPage(3); }
    void onPage4() { goToPage(4); }
    void firstTowel(int k) { wipeDrop(3, k); }
    void secondTowel(int k) { wipeDrop(6, k); }
    // The wait outlasts the whole chain. If the second bandage were laid while the first chain
    // still ran, both would end with both scratches treated and chime twice, where one chime is
    // expected.
    void bandageOn(int k) {
        pickTool(7);
        moveTo(fingerFor(centreOf(leg->scratch(k)), {20, 80}));
        lift();
        seconds(4.1);
    }
    // Forwards to the fixture's protected helper, which the table cannot name from outside the
    // class.
    void creamOnPimple(int k) { creamOn(k); }
    void waxOn(int k) {
        pickTool(9);
        moveTo(soloFinger(9, leg->hairPatch(k), patches(), {0, 90}));
        lift();
        seconds(4.1);
    }
    // The tweezers take every hair under the probe, so all ten are passed as ones to avoid;
    // plucking two at once would finish the task before the tenth call.
    void pluck(int k) {
        Sprites hairs;
        for (int j = 1; j <= 10; ++j) hairs.push_back(leg->strayHair(j));
        pickTool(10);
        moveTo(soloFinger(10, leg->strayHair(k), hairs, {0, 160}));
        lift();
    }
    void sprayArea(int k) { sprayOn(k); }
};

TEST_P(LegCountedTest, IsDoneOnItsLastTargetNotOneBefore) {
    const LegCountedTask& t = GetParam();
    (this->*t.prepare)();
    // With Cream, for example, pimples 1 to 3 must leave flag 4 at 0 and add no chime; pimple 4
    // must set it and add exactly one.
    expectDoneOnTheLast(t.task, t.count, [&](int k) { (this->*t.treat)(k); });
}

// The last argument names each test after its what, so those strings must be unique and valid in a
// test name.
INSTANTIATE_TEST_SUITE_P(
    Tasks, LegCountedTest,
    ::testing::Values(
        LegCountedTask{"FirstTowel", 1, 15, &LegCountedTest::rinsedPlates, &LegCountedTest::firstTowel},
        LegCountedTask{"SecondTowel", 2, 15, &LegCountedTest::washedAreas, &LegCountedTest::secondTowel},
        LegCountedTask{"Bandages", 3, 2, &LegCountedTest::onPage3, &LegCountedTest::bandageOn},
        LegCountedTask{"Cream", 4, 4, &LegCountedTest::onPage3, &LegCountedTest::creamOnPimple},
        LegCountedTask{"Wax", 5, 4, &LegCountedTest::onPage3, &LegCountedTest::waxOn},
        LegCountedTask{"Tweezers", 6, 10, &LegCountedTest::onPage4, &LegCountedTest::pluck},
        LegCountedTask{"Spray", 7, 2, &LegCountedTest::onPage4, &LegCountedTest::sprayArea}),
    [](const auto& info) { return std::string(info.param.what); });

class LegLevelDoneTest : public leg_test::LegSpaTest {
protected:
    void SetUp() override {
        LegSpaTest::SetUp();
        for (int task = 1; task <= 7; ++task) doTask(task);
        // A fatal failure here keeps the test body from running on an unfinished level.
        ASSERT_EQ(UNLOCK_LVL_4, 1);
        seconds(1.1);
        // Sounds and store writes from the first playthrough are dropped, so the tests count from
        // zero.
        trace.clear();
    }
};

// Task 1 can be played again because rinsing returns the plates to untouched. The other flags are
// still set, so finishing it completes the level at once.
TEST_F(LegLevelDoneTest, ARepeatedRoundReplaysFeedbackAndCompletionAndSavesAgain) {
    doTask(1);
    EXPECT_EQ(sounds("Necklace_Sound.mp3"), 2);  // the rinse and the towel
    EXPECT_EQ(sounds("Well_Done.mp3"), 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_4_KEY 1"), 1);
}

// The fixture's leg still points to the old scene after the restart, so the checks read through
// fresh. Tag 1 marks an untreated target, 2 a treated one.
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
