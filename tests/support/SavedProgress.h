#pragma once
// Saved progress for end-to-end level tests: a store in a data directory
// as after playing the first levels, and what a relaunch's level map shows.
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

}  // namespace testing_support
