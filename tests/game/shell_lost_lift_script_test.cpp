// A lost lift on the level map, through the real executable: the finger
// comes down twice on the level 1 button, and the map must still open the
// level instead of keeping the button pressed for good.
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TestSupport.h"

namespace {

class LostLiftScriptTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
    }
};

TEST_F(LostLiftScriptTest, LevelButtonStillOpensAfterADoubledDown) {
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", tempDir() + "/data", "--assets", tempDir(), "--script", "-"});
    // In the 576-wide window the level 1 button stands at (507, 123) once the
    // map has glided down to it.
    game.send("wait 2.5\n"
              "tap 412.5 300\n"  // play
              "wait 5.6\n"
              "down 507 123 1\n"
              "down 507 123 1\n"
              "up 507 123 1\n"
              "wait 1.2\n"
              "tap 507 123\n"
              "wait 1.2\n"
              "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err;
    EXPECT_NE(game.err.find("trace: scene Room_Clean"), std::string::npos) << game.err;
}

}  // namespace
