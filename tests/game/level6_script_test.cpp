// Level 6 played through by a headless script of touches through the real
// executable: a full play in the fixture is recorded and replayed after
// opening the back spa from the level map; a relaunch then finds level 7
// open.
#include <gtest/gtest.h>

#include <string>

#include "spa_back_fixture.h"
#include "support/SavedProgress.h"

namespace {

class LevelSixScriptTest : public back_test::BackSpaTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        BackSpaTest::SetUp();
    }
};

TEST_F(LevelSixScriptTest, RecordedPlaySavesLevelSevenOnceAndARelaunchShowsItOpen) {
    const std::string play = levelPlay();
    ASSERT_EQ(UNLOCK_LVL_7, 1);

    const std::string data = tempDir() + "/data", assets = tempDir() + "/none";
    testing_support::seedProgress(data, 6);
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", assets, "--script", "-"});
    game.send(testing_support::launchToLevel(6) + play + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    testing_support::expectUnlockSavedOnce(game.err, "Back_Spa", 7);

    const std::string map = testing_support::relaunchedMapDump(data, assets);
    EXPECT_NE(map.find("\"Level_7.png\""), std::string::npos);
    EXPECT_NE(map.find("\"Lock_Level_8.png\""), std::string::npos);
}

}  // namespace
