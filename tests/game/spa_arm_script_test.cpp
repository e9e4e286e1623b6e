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

// In the default 576x1024 window: play once it has slid in, the fade and
// the map's glide to its bottom, the level-5 button (design (310, 634)),
// then the 1.0 s fade and the menu fold-in.
const char* const kToLevelFive = "wait 2.5\ntap 412.5 300\nwait 5.6\ntap 232.5 634\nwait 1.5\n";

TEST_F(ArmScriptTest, RecordedPlaySavesLevelSixOnceWithAFlushAndARelaunchShowsItOpen) {
    startRecording();
    for (int task = 1; task <= 7; ++task) doTask(task);
    ASSERT_EQ(UNLOCK_LVL_6, 1);
    seconds(1.1);  // the next button's slide
    tapNode(arm->nextButton());
    seconds(1);

    const std::string data = tempDir() + "/data", assets = tempDir() + "/none";
    testing_support::seedProgress(data, 5);
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", assets, "--script", "-"});
    game.send(std::string(kToLevelFive) + recordedScript() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    const std::string& t = game.err;
    const size_t armAt = t.find("trace: scene Arm_Spa");
    ASSERT_NE(armAt, std::string::npos) << "level 5 never opened";
    const size_t saved = t.find("trace: store set UNLOCK_LVL_6_KEY 1", armAt);
    ASSERT_NE(saved, std::string::npos) << "level 5 not completed";
    EXPECT_EQ(t.find("trace: store set UNLOCK_LVL_6_KEY", saved + 1), std::string::npos) << "saved twice";
    const size_t flushed = t.find("trace: store flush", saved);
    ASSERT_NE(flushed, std::string::npos);
    EXPECT_LT(flushed, t.find("trace: scene", saved)) << "not flushed before leaving";
    EXPECT_NE(t.find("trace: scene Level_Screen", saved), std::string::npos) << "the next button did not lead on";

    const std::string map = testing_support::relaunchedMapDump(data, assets);
    EXPECT_NE(map.find("\"Level_6.png\""), std::string::npos);
    EXPECT_NE(map.find("\"Lock_Level_7.png\""), std::string::npos);
}

}  // namespace
