// Level 4 played through by a headless script through the real executable:
// the touches of a full play in the fixture are recorded and replayed after
// opening the hand wash from the level map; a relaunch finds level 5 open.
#include <gtest/gtest.h>

#include <string>

#include "hand_wash_fixture.h"
#include "shell/GameState.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;

namespace {

class LevelFourScriptTest : public hand_test::HandWashTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        HandWashTest::SetUp();
    }
};

TEST_F(LevelFourScriptTest, RecordedPlaySavesLevelFiveOnceAndARelaunchShowsItOpen) {
    const std::string play = levelPlay();
    ASSERT_EQ(UNLOCK_LVL_5, 1);

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 4);
    // The fixture's small images are in the test directory, so the recorded
    // touches land on the same boxes in the executable.
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", data, "--assets", tempDir(), "--script", "-"});
    game.send(testing_support::launchToLevel(4) + play + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    testing_support::expectUnlockSavedOnce(game.err, "HandWashScene", 5);
    EXPECT_EQ(testing_support::occurrences(game.err, "trace: store set UNLOCK_LVL_5_KEY 1"), 1u);
    EXPECT_EQ(testing_support::occurrences(game.err, "trace: store set"), 1u);

    const std::string map = testing_support::relaunchedMapDump(data, tempDir());
    EXPECT_NE(map.find("\"Level_5.png\""), std::string::npos);
    EXPECT_NE(map.find("\"Lock_Level_6.png\""), std::string::npos);
}

}  // namespace
