// Level 1 played from launch to the level map by a headless script through
// the real executable, as an outside check would drive it.
#include <gtest/gtest.h>

#include <string>

#include "room_clean_play.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"
#include "support/TestSupport.h"

namespace {

class LevelOneScriptTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
    }
};

using room_test::kSx;

TEST_F(LevelOneScriptTest, PlaysThroughAndOpensLevelTwo) {
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", tempDir() + "/data", "--assets", tempDir(), "--script", "-"});
    game.send(std::string(testing_support::kLaunchToMap) + "dump -\n" + testing_support::levelTap(1) +
              room_test::roomCleanPlay() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err;
    // The glide ends with the map at its bottom: level 1 stands at its place.
    const auto [x, y] = testing_support::dumpedCentreOf(game.out, "Level_1.png");
    EXPECT_NEAR(x, 676 * kSx, 0.5);
    EXPECT_NEAR(y, 123, 0.5);
    const std::string& t = game.err;
    size_t room = t.find("trace: scene Room_Clean");
    size_t unlock = t.find("trace: store set UNLOCK_LVL_2_KEY 1");
    size_t map = t.rfind("trace: scene Level_Screen");
    ASSERT_NE(room, std::string::npos) << t.substr(0, 2000);
    ASSERT_NE(unlock, std::string::npos) << t.substr(t.size() > 3000 ? t.size() - 3000 : 0);
    ASSERT_NE(map, std::string::npos);
    EXPECT_LT(room, unlock);
    EXPECT_LT(unlock, map);
    EXPECT_NE(t.find("trace: store flush", unlock), std::string::npos);

    // A relaunch keeps level 2 open: its button now shows the level image.
    testing_support::GameProcess again(
        {"--headless", "--data", tempDir() + "/data", "--assets", tempDir(), "--script", "-"});
    again.send("wait 2.5\ntap " + room_test::point(550, 300) + "\nwait 1\ndump -\nquit\n");
    ASSERT_EQ(again.finish(), 0) << again.err;
    EXPECT_NE(again.out.find("\"Level_2.png\""), std::string::npos);
    EXPECT_NE(again.out.find("\"Lock_Level_3.png\""), std::string::npos);
}

}  // namespace
