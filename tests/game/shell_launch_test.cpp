// Launch: first-launch defaults, read-back, music, background/foreground.
#include <gtest/gtest.h>

#include "engine/base/KeyValueStore.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// Drives the real launch against the recorded trace and the key-value store, and checks what is
// written, what comes back into the unlock globals and how sound follows the app's state. Those
// globals outlive a scene, so the tests that launch again reset both the director and the game
// state first, and clear the trace so that only the second launch is counted.
class LaunchTest : public testing_support::GameTest {};

TEST_F(LaunchTest, FirstLaunchWritesElevenKeysEachFlushedInOrder) {
    launch();
    // Two keys are listed here and the loop adds nine, giving 11 writes, each with its own flush:
    // 22 lines in all.
    std::vector<std::string> expected = {"store set ONE_TIME_LOAD_KEY 1", "store flush",
                                         "store set UNLOCK_LVL_1_KEY 1", "store flush"};
    for (int n = 2; n <= 10; ++n) {
        expected.push_back("store set UNLOCK_LVL_" + std::to_string(n) + "_KEY 0");
        expected.push_back("store flush");
    }
    std::vector<std::string> storeLines;
    for (const auto& l : trace.lines())
        if (l.rfind("store ", 0) == 0) storeLines.push_back(l);
    EXPECT_EQ(storeLines, expected);
    EXPECT_EQ(UNLOCK_LVL_1, 1);
    EXPECT_EQ(UNLOCK_LVL_2, 0);
    EXPECT_EQ(ONE_TIME_LOAD, 1);
    EXPECT_EQ(trace.count("music play BG.mp3 loop=1"), 1);
    EXPECT_EQ(trace.count("scene HelloWorld"), 1);
}

TEST_F(LaunchTest, LaterLaunchWritesNothingAndReadsTheFlags) {
    launch();
    KeyValueStore::instance().setInteger("UNLOCK_LVL_2_KEY", 1);
    KeyValueStore::instance().flush();
    director().reset();
    reopenStore();
    // With the globals reset, the 1 expected for level 2 can only come from the store.
    resetGameState();
    trace.clear();
    launch();
    EXPECT_EQ(trace.count("store set"), 0);
    EXPECT_EQ(trace.count("store flush"), 0);
    EXPECT_EQ(UNLOCK_LVL_2, 1);
    EXPECT_EQ(UNLOCK_LVL_3, 0);
}

TEST_F(LaunchTest, InterruptedFirstLaunchStillOpensLevelOne) {
    // Only the first-launch marker is saved, as if the run had stopped after its first flush.
    KeyValueStore::instance().setInteger("ONE_TIME_LOAD_KEY", 1);
    KeyValueStore::instance().flush();
    reopenStore();
    launch();
    EXPECT_EQ(UNLOCK_LVL_1, 1);
    EXPECT_EQ(trace.count("store set"), 1);  // only the one made above
}

TEST_F(LaunchTest, BackgroundAndForegroundFollowMusic) {
    struct Case { int music; int pauses; };
    for (Case c : {Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.music);
        director().reset();
        resetGameState();
        launch();
        // Set after launch(), because a launch turns MUSIC back to 1.
        MUSIC = c.music;
        trace.clear();
        auto* app = gameNativeEntry();
        app->applicationDidEnterBackground();
        EXPECT_FALSE(director().isAnimating());
        app->applicationWillEnterForeground();
        EXPECT_TRUE(director().isAnimating());
        EXPECT_EQ(trace.count("music pause"), c.pauses);
        EXPECT_EQ(trace.count("sound pause-all"), c.pauses);
        EXPECT_EQ(trace.count("music resume"), c.pauses);
        EXPECT_EQ(trace.count("sound resume-all"), c.pauses);
    }
}

TEST_F(LaunchTest, SoundIsOnAgainAfterARelaunch) {
    launch();
    MUSIC = 0;
    director().reset();
    resetGameState();
    trace.clear();
    launch();
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(trace.count("music play BG.mp3 loop=1"), 1);
}

}  // namespace
