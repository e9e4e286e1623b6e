// Level 7 played through by a headless script through the real executable:
// the touches of a full play in the fixture are recorded and replayed after
// opening the hair spa from the level map; a relaunch finds level 8 open.
#include <gtest/gtest.h>

#include <string>

#include "hair_spa_fixture.h"
#include "shell/GameState.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;

namespace {

class LevelSevenScriptTest : public hair_test::HairSpaTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        HairSpaTest::SetUp();
    }
};

// From launch in the default 576x1024 window: play, the fade and the glide
// of the map, level 7's button (design (339, 950), on screen without
// scrolling), then the 1.0 s fade and the menu fold-in.
const char* const kToLevelSeven = "wait 2.5\ntap 412.5 300\nwait 5.6\ntap 254.25 950\nwait 1.5\n";

TEST_F(LevelSevenScriptTest, RecordedPlayCompletesLevelSevenAndARelaunchShowsLevelEightOpen) {
    startRecording();
    playTo(8);
    seconds(2.1);  // the completion timer and the next button's slide
    ASSERT_EQ(UNLOCK_LVL_8, 1);
    tapNode(hair->nextButton());
    seconds(1);

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 7);
    // The fixture's small images are in the test directory, so the recorded
    // touches land on the same boxes in the executable.
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", data, "--assets", tempDir(), "--script", "-"});
    game.send(std::string(kToLevelSeven) + recordedScript() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    const std::string& t = game.err;
    size_t hairAt = t.find("trace: scene HairSpa");
    ASSERT_NE(hairAt, std::string::npos) << "never reached level 7";
    const std::string save = "trace: store set UNLOCK_LVL_8_KEY 1";
    size_t unlock = t.find(save, hairAt);
    ASSERT_NE(unlock, std::string::npos) << "level 7 not completed";
    EXPECT_EQ(testing_support::occurrences(t, save), 1u);
    EXPECT_EQ(testing_support::occurrences(t, "trace: store set"), 1u);
    EXPECT_NE(t.find("trace: store flush", unlock), std::string::npos);
    EXPECT_NE(t.find("trace: scene Level_Screen", unlock), std::string::npos);

    testing_support::GameProcess again(
        {"--headless", "--data", data, "--assets", tempDir(), "--script", "-"});
    again.send("wait 2.5\ntap 412.5 300\nwait 1\ndump -\nquit\n");
    ASSERT_EQ(again.finish(), 0) << again.err;
    EXPECT_NE(again.out.find("\"Level_8.png\""), std::string::npos);
    EXPECT_NE(again.out.find("\"Lock_Level_9.png\""), std::string::npos);
}

}  // namespace
