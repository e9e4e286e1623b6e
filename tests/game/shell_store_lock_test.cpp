// Saved progress through the real executable while another program holds
// the store's lock, and with two copies of the game on one data directory:
// the map never shows defaults over a file that exists, and no unlock is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/FileUtils.h"
#include "room_clean_play.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"
#include "support/StoreFiles.h"
#include "support/TestSupport.h"

using testing_support::GameProcess;
using testing_support::HeldLock;
using testing_support::LockKind;
using testing_support::readStoreFile;

namespace {

class StoreLockGameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        data = tempDir() + "/data";
        file = engine::FileUtils::join(data, "store.sqlite3");
    }
    std::vector<std::string> args() const {
        return {"--headless", "--trace", "--data", data, "--assets", tempDir() + "/none", "--script", "-"};
    }
    // Levels 1 .. lastOpen unlocked, as the file holds them.
    static engine::StoreValues progress(int lastOpen) {
        engine::StoreValues values{{"ONE_TIME_LOAD_KEY", 1}};
        for (int level = 1; level <= 10; ++level) values[unlockKey(level)] = level <= lastOpen ? 1 : 0;
        return values;
    }
    static void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

    std::string data, file;
};

// Locked for the first seconds of the run, as by a backup program: the home
// screen plays on, and the map shows what the file holds.
TEST_F(StoreLockGameTest, AStoreLockedAtLaunchIsWhatTheMapShows) {
    testing_support::seedProgress(data, 4);
    HeldLock lock(file, LockKind::Exclusive);
    ASSERT_TRUE(lock.held());
    GameProcess game(args(), false);
    game.send(std::string(testing_support::kLaunchToMap) + "dump -\nquit\n");
    ASSERT_TRUE(game.waitForError("trace: scene HelloWorld", 10000)) << game.err;
    pause(1500);
    lock.release();
    ASSERT_EQ(game.finish(), 0) << game.err;

    for (const char* open : {"\"Level_2.png\"", "\"Level_3.png\"", "\"Level_4.png\"", "\"Lock_Level_5.png\""})
        EXPECT_NE(game.out.find(open), std::string::npos) << open;
    EXPECT_EQ(game.out.find("\"Lock_Level_2.png\""), std::string::npos);
    EXPECT_NE(game.err.find("can be read now"), std::string::npos) << game.err;
    EXPECT_EQ(readStoreFile(file), progress(4));
}

class StoreLockAtSaveTest : public StoreLockGameTest, public testing::WithParamInterface<LockKind> {};

// A lock held only briefly over the level's save, with the game quitting
// right behind: the exit waits for it.
TEST_P(StoreLockAtSaveTest, ABriefLockOverASaveThenQuittingKeepsTheUnlock) {
    testing_support::seedProgress(data, 1);
    GameProcess game(args(), false);
    ASSERT_TRUE(game.waitForError("trace: scene HelloWorld", 10000)) << game.err;
    HeldLock lock(file, GetParam());
    ASSERT_TRUE(lock.held());
    game.send(testing_support::launchToLevel(1) + room_test::roomCleanPlay() + "quit\n");
    ASSERT_TRUE(game.waitForError("trace: store set UNLOCK_LVL_2_KEY 1", 20000)) << game.err;
    ASSERT_TRUE(game.waitForError("trace: store flush failed", 5000)) << game.err;
    pause(50);
    lock.release();
    ASSERT_EQ(game.finish(), 0) << game.err;

    EXPECT_EQ(readStoreFile(file), progress(2));
    EXPECT_EQ(game.err.find("gave up"), std::string::npos) << game.err;
}

INSTANTIATE_TEST_SUITE_P(Locks, StoreLockAtSaveTest,
                         testing::Values(LockKind::Read, LockKind::Write, LockKind::Exclusive),
                         [](const auto& info) { return std::string(testing_support::lockName(info.param)); });

// One copy wins level 1 while the other starts on a file it cannot read and
// so stores a first launch's defaults in memory; both quit together. The
// unlock survives whichever of them reaches the file first.
TEST_F(StoreLockGameTest, TwoCopiesOnOneDirectoryKeepEachOthersUnlocks) {
    testing_support::seedProgress(data, 1);
    GameProcess winner(args(), false);
    ASSERT_TRUE(winner.waitForError("trace: scene HelloWorld", 10000)) << winner.err;
    HeldLock lock(file, LockKind::Exclusive);
    ASSERT_TRUE(lock.held());
    GameProcess late(args(), false);
    ASSERT_TRUE(late.waitForError("trace: store set UNLOCK_LVL_2_KEY 0", 10000)) << late.err;
    winner.send(testing_support::launchToLevel(1) + room_test::roomCleanPlay());
    ASSERT_TRUE(winner.waitForError("trace: store set UNLOCK_LVL_2_KEY 1", 20000)) << winner.err;
    ASSERT_TRUE(winner.waitForError("trace: store flush failed", 5000)) << winner.err;

    winner.send("quit\n");
    late.send("quit\n");
    pause(50);
    lock.release();
    ASSERT_EQ(winner.finish(), 0) << winner.err;
    ASSERT_EQ(late.finish(), 0) << late.err;
    EXPECT_EQ(readStoreFile(file), progress(2));
    EXPECT_EQ(winner.err.find("gave up"), std::string::npos) << winner.err;
    EXPECT_EQ(late.err.find("gave up"), std::string::npos) << late.err;
}

}  // namespace
