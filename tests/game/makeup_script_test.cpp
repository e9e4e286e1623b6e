// Level 9 through the real executable: a play recorded in the fixture (the
// five completing choices and the next button) is replayed after reaching
// the make-up scene from the home screen; a relaunch shows level 10 open.
#include <gtest/gtest.h>

#include <string>

#include "makeup_scene_fixture.h"
#include "shell/GameState.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;

namespace {

class MakeUpScriptTest : public makeup_test::MakeUpSceneTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        MakeUpSceneTest::SetUp();
    }
};

TEST_F(MakeUpScriptTest, ChoicesInTheExecutableUnlockLevelTenForTheNextLaunch) {
    const std::string play = levelPlay();
    ASSERT_EQ(UNLOCK_LVL_10, 1);

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 9);
    const std::string none = tempDir() + "/none";
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", none, "--script", "-"});
    game.send(testing_support::launchToLevel(9) + play + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    testing_support::expectUnlockSavedOnce(game.err, "MakeUpScene", 10);

    const std::string map = testing_support::relaunchedMapDump(data, none);
    EXPECT_NE(map.find("\"Level_10.png\""), std::string::npos);
    EXPECT_EQ(map.find("\"Lock_Level_10.png\""), std::string::npos);
}

}  // namespace
