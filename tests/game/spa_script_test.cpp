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

TEST_F(SpaScriptTest, RecordedPlayCompletesLevelEightInTheExecutable) {
    const std::string play = levelPlay();
    ASSERT_EQ(UNLOCK_LVL_9, 1);

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 8);
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", data, "--assets", tempDir() + "/none", "--script", "-"});
    game.send(testing_support::kLaunchToMap + testing_support::mapScrollFor(8) + "dump -\n" +
              testing_support::levelTap(8) + play + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    // The drag scrolled the map by its full 700 units, no more, no less.
    const auto [x, y] = testing_support::dumpedCentreOf(game.out, "Level_8.png");
    EXPECT_NEAR(x, 388.5, 0.5);
    EXPECT_NEAR(y, 396, 0.5);
    testing_support::expectUnlockSavedOnce(game.err, "SpaScene", 9);
}

}  // namespace
