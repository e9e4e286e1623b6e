#pragma once
// A level played through the real executable: the saved progress it starts
// from, and what its trace and a relaunch must show once it is completed.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "support/GameProcess.h"

namespace testing_support {

// A store in dataDir with levels 1 .. lastOpen open, as after playing them.
inline void seedOpenLevels(const std::string& dataDir, int lastOpen) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.close();
    engine::FileUtils::ensureDirectory(dataDir);
    store.open(engine::FileUtils::join(dataDir, "store.sqlite3"));
    store.setInteger(kOneTimeLoadKey, 1);
    for (int level = 1; level <= 10; ++level) store.setInteger(unlockKey(level), level <= lastOpen ? 1 : 0);
    store.flush();
    store.close();
}

// In a --trace run: the scene reached, the next level's key stored once and
// flushed before any other scene, then the level map.
inline void expectCompletedOnce(const std::string& trace, const std::string& scene, int unlocked) {
    const size_t at = trace.find("trace: scene " + scene);
    ASSERT_NE(at, std::string::npos) << "never reached " << scene;
    const std::string set = "trace: store set " + unlockKey(unlocked);
    const size_t unlock = trace.find(set + " 1", at);
    ASSERT_NE(unlock, std::string::npos) << scene << " not completed";
    EXPECT_EQ(trace.find(set, unlock + 1), std::string::npos) << "saved twice";
    const size_t flush = trace.find("trace: store flush", unlock);
    ASSERT_NE(flush, std::string::npos);
    EXPECT_LT(flush, trace.find("trace: scene", unlock));  // flushed at once, before leaving
    EXPECT_NE(trace.find("trace: scene Level_Screen", unlock), std::string::npos) << "the next button did not lead on";
}

// A relaunch on the same data shows level `open` open and the one after locked.
inline void expectRelaunchShowsOpen(const std::string& dataDir, const std::string& assets, int open) {
    GameProcess again({"--headless", "--data", dataDir, "--assets", assets, "--script", "-"});
    again.send("wait 2.5\ntap 412.5 300\nwait 1\ndump -\nquit\n");
    ASSERT_EQ(again.finish(), 0) << again.err;
    EXPECT_NE(again.out.find("\"Level_" + std::to_string(open) + ".png\""), std::string::npos);
    EXPECT_NE(again.out.find("\"Lock_Level_" + std::to_string(open + 1) + ".png\""), std::string::npos);
}

}  // namespace testing_support
