// Level 5 through the real executable: the touches of a full play in the
// fixture are recorded and replayed as a headless script after opening the
// arm spa from the level map; a relaunch then finds level 6 open.
#include <gtest/gtest.h>

#include <string>

#include "spa_arm_fixture.h"
#include "support/SavedProgress.h"

namespace {

class ArmScriptTest : public arm_test::ArmSpaTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        ArmSpaTest::SetUp();
    }
};

TEST_F(ArmScriptTest, RecordedPlaySavesLevelSixOnceWithAFlushAndARelaunchShowsItOpen) {
    const std::string play = levelPlay();
    ASSERT_EQ(UNLOCK_LVL_6, 1);

    const std::string data = tempDir() + "/data", assets = tempDir() + "/none";
    testing_support::seedProgress(data, 5);
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", assets, "--script", "-"});
    game.send(testing_support::launchToLevel(5) + play + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    testing_support::expectUnlockSavedOnce(game.err, "Arm_Spa", 6);

    const std::string map = testing_support::relaunchedMapDump(data, assets);
    EXPECT_NE(map.find("\"Level_6.png\""), std::string::npos);
    EXPECT_NE(map.find("\"Lock_Level_7.png\""), std::string::npos);
}

}  // namespace
