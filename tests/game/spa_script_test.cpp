// Level 8 played through by a headless script of touches through the real
// executable: the touches of a full play in the fixture are recorded and
// replayed after reaching the face spa from the home screen.
#include <gtest/gtest.h>

#include <string>

#include "shell/GameState.h"
#include "spa_scene_fixture.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;

namespace {

class SpaScriptTest : public spa_test::SpaSceneTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        SpaSceneTest::SetUp();
    }
};

// From launch to the face spa in the default 576x1024 window: play, the
// glide down, a drag that brings level 8 (design (518, 1096)) 700 units
// down to y 396, its button, and the fade with the menu fold-in.
const char* const kToLevelEight =
    "wait 2.5\ntap 412.5 300\nwait 5.6\n"
    "drag 520 900 520 200 20\nwait 0.2\ndump -\n"
    "tap 388.5 396\nwait 1.5\n";

TEST_F(SpaScriptTest, RecordedPlayCompletesLevelEightInTheExecutable) {
    startRecording();
    for (int task = 1; task <= 10; ++task) doTask(task);
    ASSERT_EQ(UNLOCK_LVL_9, 1);
    seconds(1.1);
    tapNode(spa->nextButton());
    seconds(1);

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 8);
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", data, "--assets", tempDir() + "/none", "--script", "-"});
    game.send(std::string(kToLevelEight) + recordedScript() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    // The drag scrolled the map by its full 700 units, no more, no less.
    const auto [x, y] = testing_support::dumpedCentreOf(game.out, "Level_8.png");
    EXPECT_NEAR(x, 388.5, 0.5);
    EXPECT_NEAR(y, 396, 0.5);
    testing_support::expectUnlockSavedOnce(game.err, "SpaScene", 9);
}

}  // namespace
