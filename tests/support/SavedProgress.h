#pragma once
// Saved progress for end-to-end level tests: a store in a data directory
// as after playing the first levels, and what a relaunch's level map shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "support/GameProcess.h"

namespace testing_support {

// Levels 1 .. lastOpen unlocked, the one-time start-up done.
inline void seedProgress(const std::string& dataDir, int lastOpen) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.close();
    engine::FileUtils::ensureDirectory(dataDir);
    store.open(engine::FileUtils::join(dataDir, "store.sqlite3"));
    store.setInteger(kOneTimeLoadKey, 1);
    for (int level = 1; level <= 10; ++level) store.setInteger(unlockKey(level), level <= lastOpen ? 1 : 0);
    store.flush();
    store.close();
}

// A headless script from launch in the default 576x1024 window (0.75 points
// a design unit across) into the level whose map button stands at design
// (x, y) once the map has glided to its bottom: play once it has slid in,
// the fade and the glide, the button, then the 1 s fade and the menu
// fold-in.
inline std::string launchToLevel(float designX, float y) {
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.2f %.2f\n", double(designX * 0.75f), double(y));
    return std::string("wait 2.5\ntap 412.5 300\nwait 5.6\n") + tap + "wait 1.5\n";
}

// How often `what` stands in `text`.
inline size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The level map's node dump of a fresh launch on that data directory.
inline std::string relaunchedMapDump(const std::string& dataDir, const std::string& assets) {
    GameProcess game({"--headless", "--data", dataDir, "--assets", assets, "--script", "-"});
    game.send("wait 2.5\ntap 412.5 300\nwait 1\ndump -\nquit\n");
    EXPECT_EQ(game.finish(), 0) << game.err;
    return game.out;
}

// In a --trace run: the scene reached, then level `unlocked`'s key stored
// once and flushed before any other scene, then the level map.
inline void expectUnlockSavedOnce(const std::string& trace, const std::string& scene, int unlocked) {
    const size_t at = trace.find("trace: scene " + scene);
    ASSERT_NE(at, std::string::npos) << "never reached " << scene;
    const std::string set = "trace: store set " + unlockKey(unlocked);
    const size_t saved = trace.find(set + " 1", at);
    ASSERT_NE(saved, std::string::npos) << scene << " not completed";
    EXPECT_EQ(trace.find(set, saved + 1), std::string::npos) << "saved twice";
    const size_t flushed = trace.find("trace: store flush", saved);
    ASSERT_NE(flushed, std::string::npos);
    EXPECT_LT(flushed, trace.find("trace: scene", saved)) << "not flushed before leaving";
    EXPECT_NE(trace.find("trace: scene Level_Screen", saved), std::string::npos) << "the next button did not lead on";
}

}  // namespace testing_support
