// Level 1 played from launch to the level map by a headless script through
// the real executable, as an outside check would drive it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "support/GameProcess.h"
#include "support/TestSupport.h"

namespace {

class LevelOneScriptTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
    }
};

// In the default 576x1024 window a design unit across is 0.75 points, and
// every missing image is a 128 x 128 placeholder (96 x 128 on screen).
constexpr float kSx = 0.75f;

std::string point(float designX, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", designX * kSx, y);
    return text;
}

// Rubs with the desk tool at `desk` held at the finger point `at`.
void rub(std::ostringstream& s, const std::string& desk, float x, float y, int moves) {
    s << "down " << desk << "\n";
    for (int i = 0; i < moves; ++i) s << "move " << x + float(i % 2) << " " << y << "\n";
    s << "up " << x << " " << y << "\n";
}

std::string levelOneScript() {
    std::ostringstream s;
    s << "wait 2.5\n"
      << "tap " << point(550, 300) << "\n"  // play, once it has slid in
      << "wait 5.6\n"                       // fade, then the glide down to level 1
      << "dump -\n"
      << "tap " << point(676, 123) << "\n"
      << "wait 1.6\n";                      // fade into the room and the menu fold-in
    const float dust[8][2] = {{}, {377, 466}, {718, 242}, {482, 347}, {236, 240},
                              {560, 247}, {230, 502}, {313, 313}};
    for (int k = 1; k <= 7; ++k)
        s << "down " << point(dust[k][0], dust[k][1]) << "\nmove " << point(82, 172) << "\nwait 1\nup "
          << point(82, 172) << "\n";
    // The held tools hang left of and above the finger (anchor (1, 0)).
    rub(s, point(267, 61), 190, 800, 255);  // window
    const float stains[4][2] = {{}, {297, 606}, {127, 640}, {653, 776}};
    for (int k = 1; k <= 3; ++k) rub(s, point(377, 60), stains[k][0] * kSx + 48, stains[k][1] - 64, 255);
    const float webs[3][2] = {{}, {482, 563}, {129, 490}};
    for (int k = 1; k <= 2; ++k) rub(s, point(503, 63), webs[k][0] * kSx + 48, webs[k][1] - 64, 255);
    // The floor tool's probe sits at the finger + (-40, -200).
    const float floor[5][2] = {{}, {601, 290}, {369, 293}, {252, 249}, {459, 205}};
    for (int j = 1; j <= 4; ++j) rub(s, point(614, 59), (floor[j][0] + 40) * kSx, floor[j][1] + 200, 255);
    s << "wait 2.5\n"
      << "tap " << point(700, 800) << "\n"  // the next button
      << "wait 1\nquit\n";
    return s.str();
}

TEST_F(LevelOneScriptTest, PlaysThroughAndOpensLevelTwo) {
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", tempDir() + "/data", "--assets", tempDir(), "--script", "-"});
    game.send(levelOneScript());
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
    again.send("wait 2.5\ntap " + point(550, 300) + "\nwait 1\ndump -\nquit\n");
    ASSERT_EQ(again.finish(), 0) << again.err;
    EXPECT_NE(again.out.find("\"Level_2.png\""), std::string::npos);
    EXPECT_NE(again.out.find("\"Lock_Level_3.png\""), std::string::npos);
}

}  // namespace
