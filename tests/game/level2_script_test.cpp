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

// From launch to the foot spa in the default 576x1024 window: play, the
// glide down to the bottom of the map, level 2's button at design
// (479, 237), then the 1 s fade and the menu fold-in.
const char* const kToLevelTwo = "wait 2.5\ntap 412.5 300\nwait 5.6\ntap 359.25 237\nwait 1.5\n";

TEST_F(LevelTwoScriptTest, RecordedPlaySavesLevelThreeOnceAndARelaunchShowsItOpen) {
    startRecording();
    playAll();
    ASSERT_EQ(UNLOCK_LVL_3, 1);
    seconds(1.0);
    tapNode(foot->nextButton());
    seconds(1.0);

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 2);
    const std::string assets = tempDir() + "/none";
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", assets, "--script", "-"});
    game.send(std::string(kToLevelTwo) + recordedScript() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    const std::string& t = game.err;
    size_t footAt = t.find("trace: scene Foot_Spa");
    ASSERT_NE(footAt, std::string::npos) << "never reached level 2";
    size_t unlock = t.find("trace: store set UNLOCK_LVL_3_KEY 1", footAt);
    ASSERT_NE(unlock, std::string::npos) << "level 2 not completed";
    EXPECT_EQ(t.find("trace: store set UNLOCK_LVL_3_KEY", unlock + 1), std::string::npos) << "saved twice";
    EXPECT_NE(t.find("trace: store flush", unlock), std::string::npos);
    EXPECT_NE(t.find("trace: scene Level_Screen", unlock), std::string::npos) << "the next button did not lead on";

    testing_support::GameProcess again({"--headless", "--data", data, "--assets", assets, "--script", "-"});
    again.send("wait 2.5\ntap 412.5 300\nwait 1\ndump -\nquit\n");
    ASSERT_EQ(again.finish(), 0) << again.err;
    EXPECT_NE(again.out.find("\"Level_3.png\""), std::string::npos);
    EXPECT_NE(again.out.find("\"Lock_Level_4.png\""), std::string::npos);
}

}  // namespace
