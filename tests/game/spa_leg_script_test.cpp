// Level 3 played through by a headless script of touches through the real
// executable: the touches of a full play in the fixture are recorded and
// replayed after opening the leg spa from the level map; a relaunch then
// finds level 4 open.
#include <gtest/gtest.h>

#include <string>

#include "shell/GameState.h"
#include "spa_leg_fixture.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;

namespace {

class LegScriptTest : public leg_test::LegSpaTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        LegSpaTest::SetUp();
    }
};

TEST_F(LegScriptTest, RecordedPlayCompletesLevelThreeAndARelaunchFindsLevelFourOpen) {
    const std::string play = levelPlay();
    ASSERT_EQ(UNLOCK_LVL_4, 1);

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 3);
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", data, "--assets", tempDir() + "/none", "--script", "-"});
    game.send(testing_support::launchToLevel(3) + play + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    testing_support::expectUnlockSavedOnce(game.err, "Leg_Spa", 4);

    const std::string map = testing_support::relaunchedMapDump(data, tempDir() + "/none");
    EXPECT_NE(map.find("\"Level_4.png\""), std::string::npos);
    EXPECT_NE(map.find("\"Lock_Level_5.png\""), std::string::npos);
}

}  // namespace
