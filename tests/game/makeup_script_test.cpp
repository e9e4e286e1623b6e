// Level 9 through the real executable: a play recorded in the fixture (the
// five completing choices and the next button) is replayed after reaching
// the make-up scene from the home screen; a relaunch shows level 10 open.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/FileUtils.h"
#include "makeup_scene_fixture.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "support/GameProcess.h"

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
    open();
    startRecording();
    completeLevel();
    seconds(1);

    std::string data = tempDir() + "/data";
    seedProgress(data, 9);
    const std::string none = tempDir() + "/none";
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", none, "--script", "-"});
    game.send(std::string(makeup_test::kToLevelNine) + recordedScript() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    const std::string& t = game.err;
    size_t makeUp = t.find("trace: scene MakeUpScene");
    ASSERT_NE(makeUp, std::string::npos) << "never reached level 9";
    size_t unlock = t.find("trace: store set UNLOCK_LVL_10_KEY 1", makeUp);
    ASSERT_NE(unlock, std::string::npos) << "level 9 not completed";
    EXPECT_NE(t.find("trace: store flush", unlock), std::string::npos);
    EXPECT_NE(t.find("trace: scene Level_Screen", unlock), std::string::npos);

    testing_support::GameProcess again({"--headless", "--data", data, "--assets", none, "--script", "-"});
    again.send("wait 2.5\ntap 412.5 300\nwait 1\ndump -\nquit\n");
    ASSERT_EQ(again.finish(), 0) << again.err;
    EXPECT_NE(again.out.find("\"Level_10.png\""), std::string::npos);
    EXPECT_EQ(again.out.find("\"Lock_Level_10.png\""), std::string::npos);
}

}  // namespace
