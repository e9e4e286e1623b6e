// The level map's press effect and burst keep playing while the map fades
// out into a level, seen through the real executable's node dumps.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TestSupport.h"

namespace {

class FadeScriptTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
    }
};

// A short white burst: 40 particles born over 0.1 s, each living 0.8 s.
const char* kBurstPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>emitterType</key><real>0</real><key>maxParticles</key><integer>40</integer>
<key>duration</key><real>0.1</real><key>particleLifespan</key><real>0.8</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>180</real><key>speed</key><real>200</real>
<key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>-1</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";

// Level 1's button and its burst sit at (676 x 0.75, 123) in the container
// of the default 576x1024 window, whose ratio is (0.75, 1).
struct LevelOneState {
    bool mapShown = false;
    float buttonScaleY = 0;
    int burstParticles = -1;
};

LevelOneState readDump(const std::string& json) {
    static const std::regex button(
        R"re("class":"ImageButton","tag":-?\d+,"z":-?\d+,"x":507,"y":123,"anchor":\[[^\]]*\],"scale":\[[^,]*,([^\]]*)\])re");
    static const std::regex burst(R"re("class":"ParticleSystem",[^{}]*"x":507,"y":123,[^{}]*"particles":(\d+))re");
    LevelOneState s;
    s.mapShown = json.find("\"class\":\"Level_Screen\"") != std::string::npos;
    std::smatch m;
    if (std::regex_search(json, m, button)) s.buttonScaleY = std::stof(m[1]);
    if (std::regex_search(json, m, burst)) s.burstParticles = std::stoi(m[1]);
    return s;
}

TEST_F(FadeScriptTest, LevelButtonPressAndBurstPlayThroughTheFadeOut) {
    writeFile("puzzleExplosion.plist", kBurstPlist);
    testing_support::writeOpaquePng(tempDir() + "/spark.png", 8, 8);
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", tempDir() + "/data", "--assets", tempDir(), "--script", "-"});
    // Play on the home screen, the map's glide, then level 1: the fade
    // starts on the frame the finger lifts, one frame before the tap ends.
    std::ostringstream script;
    script << "wait 2.5\ntap 412.5 300\nwait 5.6\ntap 507 123\n";
    const int kStep = 3, kDumps = 9;  // every 3 frames until 29 of the 30 frames of the first half
    for (int k = 0; k < kDumps; ++k) script << "wait " << kStep / 60.0 << "\ndump -\n";
    script << "quit\n";
    game.send(script.str());
    ASSERT_EQ(game.finish(), 0) << game.err;
    ASSERT_NE(game.err.find("trace: scene Room_Clean"), std::string::npos) << game.err;

    std::istringstream lines(game.out);
    std::string line;
    std::vector<LevelOneState> states;
    while (std::getline(lines, line)) states.push_back(readDump(line));
    ASSERT_EQ(states.size(), size_t(kDumps));
    float peak = 0;
    for (size_t k = 0; k < states.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "frame " << 2 + kStep * (k + 1) << " of the fade");
        EXPECT_TRUE(states[k].mapShown);  // still the map: the first half, drawn darkening
        EXPECT_GT(states[k].burstParticles, 0);
        peak = std::max(peak, states[k].buttonScaleY);
    }
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_LT(states.back().buttonScaleY, peak);  // and on its way back down
}

}  // namespace
