// Level 3 played through by a headless script of touches through the real
// executable: the touches of a full play in the fixture are recorded and
// replayed after opening the leg spa from the level map; a relaunch then
// finds level 4 open.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "spa_leg_fixture.h"
#include "support/GameProcess.h"

using namespace engine;

namespace {

class LegScriptTest : public leg_test::LegSpaTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        LegSpaTest::SetUp();
    }
    // A saved progress with levels 1 to 3 open, as after playing them.
    void seedProgress(const std::string& dataDir) {
        KeyValueStore& store = KeyValueStore::instance();
        store.close();
        FileUtils::ensureDirectory(dataDir);
        store.open(FileUtils::join(dataDir, "store.sqlite3"));
        store.setInteger(kOneTimeLoadKey, 1);
        for (int level = 1; level <= 10; ++level) store.setInteger(unlockKey(level), level <= 3 ? 1 : 0);
        store.flush();
        store.close();
    }
};

// From launch to the leg spa in the default 576x1024 window: play once it
// has slid in, the fade and the glide down to the bottom of the map, the
// level-3 button (design (315, 352)), then the fade with the menu fold-in.
const char* const kToLevelThree = "wait 2.5\ntap 412.5 300\nwait 5.6\ntap 236.25 352\nwait 1.5\n";

TEST_F(LegScriptTest, RecordedPlayCompletesLevelThreeAndARelaunchFindsLevelFourOpen) {
    startRecording();
    for (int task = 1; task <= 7; ++task) doTask(task);
    ASSERT_EQ(UNLOCK_LVL_4, 1);
    seconds(1.1);
    tapNode(leg->nextButton());
    seconds(1);

    std::string data = tempDir() + "/data";
    seedProgress(data);
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", data, "--assets", tempDir() + "/none", "--script", "-"});
    game.send(std::string(kToLevelThree) + recordedScript() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    const std::string& t = game.err;
    size_t legAt = t.find("trace: scene Leg_Spa");
    ASSERT_NE(legAt, std::string::npos) << "never reached level 3";
    size_t unlock = t.find("trace: store set UNLOCK_LVL_4_KEY 1", legAt);
    ASSERT_NE(unlock, std::string::npos) << "level 3 not completed";
    EXPECT_EQ(t.find("trace: store set UNLOCK_LVL_4_KEY 1", unlock + 1), std::string::npos) << "saved twice";
    size_t flush = t.find("trace: store flush", unlock);
    ASSERT_NE(flush, std::string::npos);
    EXPECT_LT(flush, t.find("trace: scene", unlock));  // flushed at once, before leaving
    EXPECT_NE(t.find("trace: scene Level_Screen", unlock), std::string::npos);

    testing_support::GameProcess again(
        {"--headless", "--data", data, "--assets", tempDir() + "/none", "--script", "-"});
    again.send("wait 2.5\ntap 412.5 300\nwait 1\ndump -\nquit\n");
    ASSERT_EQ(again.finish(), 0) << again.err;
    EXPECT_NE(again.out.find("\"Level_4.png\""), std::string::npos);
    EXPECT_NE(again.out.find("\"Lock_Level_5.png\""), std::string::npos);
}

}  // namespace
