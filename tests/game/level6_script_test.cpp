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

// From launch to the back spa in the default 576x1024 window: play, the
// glide down to the bottom of the map, level 6's button at design
// (508, 785), then the 1 s fade and the menu fold-in.
const char* const kToLevelSix = "wait 2.5\ntap 412.5 300\nwait 5.6\ntap 381 785\nwait 1.5\n";

TEST_F(LevelSixScriptTest, RecordedPlaySavesLevelSevenOnceAndARelaunchShowsItOpen) {
    startRecording();
    for (int task = 1; task <= 7; ++task) doTask(task);
    ASSERT_EQ(UNLOCK_LVL_7, 1);
    seconds(1.1);
    tapNode(back->nextButton());
    seconds(1.0);

    const std::string data = tempDir() + "/data", assets = tempDir() + "/none";
    testing_support::seedProgress(data, 6);
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", assets, "--script", "-"});
    game.send(std::string(kToLevelSix) + recordedScript() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    testing_support::expectUnlockSavedOnce(game.err, "Back_Spa", 7);

    const std::string map = testing_support::relaunchedMapDump(data, assets);
    EXPECT_NE(map.find("\"Level_7.png\""), std::string::npos);
    EXPECT_NE(map.find("\"Lock_Level_8.png\""), std::string::npos);
}

}  // namespace
