// Level 2 played through by a headless script of touches through the real
// executable: a full play in the fixture is recorded and replayed after
// opening level 2 from the level map; a relaunch then finds level 3 open.
#include <gtest/gtest.h>

#include <string>

#include "foot_spa_fixture.h"
#include "shell/GameState.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;

namespace {

class LevelTwoScriptTest : public foot_test::FootSpaTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        FootSpaTest::SetUp();
    }
};

TEST_F(LevelTwoScriptTest, RecordedPlaySavesLevelThreeOnceAndARelaunchShowsItOpen) {
    const std::string play = levelPlay();
    ASSERT_EQ(UNLOCK_LVL_3, 1);

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 2);
    const std::string assets = tempDir() + "/none";
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", assets, "--script", "-"});
    game.send(testing_support::launchToLevel(2) + play + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    testing_support::expectUnlockSavedOnce(game.err, "Foot_Spa", 3);

    const std::string map = testing_support::relaunchedMapDump(data, assets);
    EXPECT_NE(map.find("\"Level_3.png\""), std::string::npos);
    EXPECT_NE(map.find("\"Lock_Level_4.png\""), std::string::npos);
}

}  // namespace
