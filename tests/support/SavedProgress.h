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

// Headless-script lines in the default 576x1024 window (0.75 points a
// design unit across). From launch: play once it has slid in, the fade and
// the map's 5 s glide down to its bottom.
inline const char* const kLaunchToMap = "wait 2.5\ntap 412.5 300\nwait 5.6\n";
// After a level's next button and its fade: the map's glide to its bottom.
inline const char* const kBackOnMap = "wait 6\n";

// With the map at its bottom, the drag that brings the upper levels (8 to
// 10) 700 units down; nothing for the others.
inline std::string mapScrollFor(int level) { return level >= 8 ? "drag 520 900 520 200 20\nwait 0.2\n" : ""; }

// The tap on level n's button, the map scrolled for it, then the 1 s fade
// and the menu fold-in.
inline std::string levelTap(int level) {
    struct Place {
        float x, y;
    };
    // The buttons' design places on the map.
    static constexpr Place kPlaces[11] = {{},         {676, 123}, {479, 237}, {315, 352},  {496, 483}, {310, 634},
                                          {508, 785}, {339, 950}, {518, 1096}, {359, 1256}, {503, 1402}};
    const Place p = kPlaces[level];
    char line[64];
    std::snprintf(line, sizeof line, "tap %.2f %.2f\nwait 1.5\n", double(p.x * 0.75f),
                  double(level >= 8 ? p.y - 700 : p.y));
    return line;
}

// Level n opened from the map at its bottom.
inline std::string openLevel(int level) { return mapScrollFor(level) + levelTap(level); }
// From launch into level n.
inline std::string launchToLevel(int level) { return kLaunchToMap + openLevel(level); }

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
