// Saved integers while another program holds the store's lock: a file
// locked at launch is read once it can be and merged with what the run set,
// refused values are written again by themselves, and a normal exit waits a
// little for the lock before it gives up. Frames are the store's poll() at
// 1/60 s; a lock is held from a second connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Trace.h"
#include "shell/AppDelegate.h"
#include "support/StoreFiles.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::HeldLock;
using testing_support::LockKind;
using testing_support::readStoreFile;

namespace {

class StoreLockTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        path_ = FileUtils::join(tempDir(), "store.sqlite3");
    }
    void TearDown() override {
        store().setMergeRule(nullptr);
        store().setOnLoad(nullptr);
        store().close();
        EngineTest::TearDown();
    }
    KeyValueStore& store() { return KeyValueStore::instance(); }
    const std::string& path() const { return path_; }
    void frames(int count) {
        for (int i = 0; i < count; ++i) store().poll(1.0f / 60);
    }
    // The file holds these values and is closed.
    void seed(const StoreValues& values) {
        store().open(path_);
        for (const auto& [key, value] : values) store().setInteger(key, value);
        store().flush();
        store().close();
    }
    void setAndFlush(const StoreValues& values) {
        for (const auto& [key, value] : values) {
            store().setInteger(key, value);
            store().flush();
        }
    }

private:
    std::string path_;
};

struct LaunchLockCase {
    const char* name;
    int lockedFrames;  // how long the lock outlasts the launch
    bool stillLockedNews;
};

void PrintTo(const LaunchLockCase& c, std::ostream* os) { *os << c.name; }

class StoreLaunchLockTest : public StoreLockTest, public testing::WithParamInterface<LaunchLockCase> {};

// What a first launch stores when it reads nothing must not relock what the
// file holds; what the run won meanwhile must reach it.
TEST_P(StoreLaunchLockTest, AFileLockedAtLaunchIsReadOnceFreeAndMergedWithTheRun) {
    seed({{"ONE_TIME_LOAD_KEY", 1}, {"UNLOCK_LVL_2_KEY", 1}, {"UNLOCK_LVL_3_KEY", 1}, {"UNLOCK_LVL_4_KEY", 0}});
    store().setMergeRule([](const std::string&, int inFile, int setThisRun) { return std::max(inFile, setThisRun); });
    int loads = 0;
    store().setOnLoad([&] {
        ++loads;
        EXPECT_EQ(store().getInteger("UNLOCK_LVL_3_KEY"), 1) << "the file is read before the game hears of it";
    });
    HeldLock lock(path(), LockKind::Exclusive);
    ASSERT_TRUE(lock.held());

    LogCapture logs;
    TraceCapture traces;
    store().open(path());
    EXPECT_TRUE(store().loading());
    setAndFlush({{"ONE_TIME_LOAD_KEY", 1}, {"UNLOCK_LVL_2_KEY", 0}, {"UNLOCK_LVL_3_KEY", 0}});
    setAndFlush({{"UNLOCK_LVL_4_KEY", 1}, {"UNLOCK_LVL_5_KEY", 0}});
    const int waits = store().lockWaits();
    frames(GetParam().lockedFrames);
    EXPECT_EQ(store().lockWaits(), waits) << "a frame never waits for the lock";
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(store().loading(), !GetParam().stillLockedNews);
    EXPECT_EQ(logs.count("still locked"), GetParam().stillLockedNews ? 1 : 0);
    EXPECT_EQ(traces.count("store flush failed"), 5) << "only flushes are traced";
    EXPECT_FALSE(logs.contains("aside"));

    lock.release();
    frames(15);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(store().loading());
    EXPECT_EQ(logs.count("can be read now"), 1);
    EXPECT_EQ(traces.lines().back(), "store flush");
    const StoreValues merged{{"ONE_TIME_LOAD_KEY", 1},
                             {"UNLOCK_LVL_2_KEY", 1},
                             {"UNLOCK_LVL_3_KEY", 1},
                             {"UNLOCK_LVL_4_KEY", 1},
                             {"UNLOCK_LVL_5_KEY", 0}};
    EXPECT_EQ(readStoreFile(path()), merged);
    for (const auto& [key, value] : merged) EXPECT_EQ(store().getInteger(key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(Launch, StoreLaunchLockTest,
                         testing::Values(LaunchLockCase{"FreedWithinTheWait", 90, false},
                                         LaunchLockCase{"FreedAfterIt", 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreLockTest, WithoutARuleWhatTheRunSetWins) {
    seed({{"volume", 3}, {"speed", 2}});
    HeldLock lock(path(), LockKind::Exclusive);
    store().open(path());
    setAndFlush({{"volume", 1}});
    lock.release();
    frames(1);
    EXPECT_EQ(readStoreFile(path()), (StoreValues{{"speed", 2}, {"volume", 1}}));
}

// Another copy of the game unlocks a level after this one read the file: a
// flush, at once or retried after a refusal, writes only what this run set,
// so it never puts back the level as this run read it.
TEST_F(StoreLockTest, AFlushWritesOnlyWhatThisRunSet) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "retried after a refusal" : "written at once");
        seed({{"UNLOCK_LVL_3_KEY", 0}, {"UNLOCK_LVL_6_KEY", 0}});
        store().open(path());
        ASSERT_EQ(store().getInteger("UNLOCK_LVL_6_KEY", -1), 0);
        testing_support::execSql(path(), "UPDATE entries SET value = 1 WHERE key = 'UNLOCK_LVL_6_KEY'");
        std::unique_ptr<HeldLock> lock;
        if (refused) lock = std::make_unique<HeldLock>(path(), LockKind::Write);
        store().setInteger("UNLOCK_LVL_3_KEY", 1);
        store().flush();
        if (lock) lock->release();
        frames(15);
        EXPECT_FALSE(store().hasPending());
        EXPECT_EQ(readStoreFile(path()), (StoreValues{{"UNLOCK_LVL_3_KEY", 1}, {"UNLOCK_LVL_6_KEY", 1}}));
        store().close();
    }
}

// Closed as a killed process would be: nothing is tried behind the caller's
// back, neither the refused values nor a file locked at open.
TEST_F(StoreLockTest, AClosedStoreTriesNothingMore) {
    seed({{"UNLOCK_LVL_2_KEY", 1}});
    for (bool fromLaunch : {false, true}) {
        SCOPED_TRACE(fromLaunch ? "locked at open" : "locked at a flush");
        std::unique_ptr<HeldLock> lock;
        if (fromLaunch) lock = std::make_unique<HeldLock>(path(), LockKind::Exclusive);
        store().open(path());
        if (!lock) lock = std::make_unique<HeldLock>(path(), LockKind::Write);
        store().setInteger("UNLOCK_LVL_5_KEY", 1);
        store().flush();
        store().close();
        lock->release();
        frames(30);
        EXPECT_FALSE(store().isOpen());
        EXPECT_FALSE(store().loading());
        EXPECT_EQ(readStoreFile(path()), (StoreValues{{"UNLOCK_LVL_2_KEY", 1}}));
    }
}

struct RetryCase {
    LockKind lock;
    bool background;  // retried by going to the background, else by frames
};

void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << testing_support::lockName(c.lock) << (c.background ? " lock, background" : " lock, frames");
}

std::string retryName(const testing::TestParamInfo<RetryCase>& info) {
    return std::string(testing_support::lockName(info.param.lock)) + (info.param.background ? "Background" : "Frames");
}

class StoreRetryTest : public StoreLockTest, public testing::WithParamInterface<RetryCase> {};

TEST_P(StoreRetryTest, ARefusedFlushIsWrittenByItselfOnceTheLockIsGone) {
    store().open(path());
    HeldLock lock(path(), GetParam().lock);
    ASSERT_TRUE(lock.held());
    LogCapture logs;
    TraceCapture traces;
    store().setInteger("UNLOCK_LVL_5_KEY", 1);
    store().flush();
    ASSERT_EQ(traces.lines().back(), "store flush failed");

    // Tried again four times a second, quietly and without waiting.
    const int waits = store().lockWaits();
    frames(60);
    EXPECT_EQ(store().lockWaits(), waits);
    EXPECT_EQ(traces.lines().size(), 2u);
    EXPECT_EQ(logs.count("locked by another process"), 1);

    lock.release();
    if (GetParam().background) {
        gameNativeEntry()->applicationDidEnterBackground();
        gameNativeEntry()->applicationWillEnterForeground();
    } else {
        frames(15);
    }
    EXPECT_EQ(traces.matching("store").back(), "store flush");
    EXPECT_EQ(readStoreFile(path()), (StoreValues{{"UNLOCK_LVL_5_KEY", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Locks, StoreRetryTest,
                         testing::Values(RetryCase{LockKind::Read, false}, RetryCase{LockKind::Write, false},
                                         RetryCase{LockKind::Exclusive, false}, RetryCase{LockKind::Write, true}),
                         retryName);

struct ExitCase {
    LockKind lock;
    bool fromLaunch;  // held since before the store was opened
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << testing_support::lockName(c.lock) << (c.fromLaunch ? " lock from launch" : " lock");
}

std::string exitName(const testing::TestParamInfo<ExitCase>& info) {
    return std::string(testing_support::lockName(info.param.lock)) + (info.param.fromLaunch ? "FromLaunch" : "");
}

class StoreExitTest : public StoreLockTest, public testing::WithParamInterface<ExitCase> {};

// Right after a refusal, when flushes do not wait, the exit still does.
TEST_P(StoreExitTest, TheExitWaitsForALockFreedSoon) {
    seed({{"UNLOCK_LVL_2_KEY", 1}});
    HeldLock* lock = nullptr;
    std::unique_ptr<HeldLock> held;
    if (GetParam().fromLaunch) held = std::make_unique<HeldLock>(path(), GetParam().lock);
    store().open(path());
    if (!held) held = std::make_unique<HeldLock>(path(), GetParam().lock);
    lock = held.get();
    ASSERT_TRUE(lock->held());
    LogCapture logs;
    TraceCapture traces;
    store().setInteger("UNLOCK_LVL_5_KEY", 1);
    store().flush();
    ASSERT_EQ(traces.lines().back(), "store flush failed");

    std::thread freeSoon([lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        lock->release();
    });
    store().flushBeforeExit();
    freeSoon.join();
    EXPECT_EQ(traces.lines().back(), "store flush");
    EXPECT_EQ(readStoreFile(path()), (StoreValues{{"UNLOCK_LVL_2_KEY", 1}, {"UNLOCK_LVL_5_KEY", 1}}));
    EXPECT_FALSE(logs.contains("gave up"));
}

INSTANTIATE_TEST_SUITE_P(Locks, StoreExitTest,
                         testing::Values(ExitCase{LockKind::Read, false}, ExitCase{LockKind::Write, false},
                                         ExitCase{LockKind::Exclusive, false}, ExitCase{LockKind::Exclusive, true}),
                         exitName);

TEST_F(StoreLockTest, TheExitGivesUpOnALockHeldOnWithOneLine) {
    store().open(path());
    HeldLock lock(path(), LockKind::Write);
    store().setInteger("UNLOCK_LVL_5_KEY", 1);
    store().flush();
    LogCapture logs;
    TraceCapture traces;
    const int waits = store().lockWaits();
    store().flushBeforeExit();
    EXPECT_GT(store().lockWaits(), waits);
    EXPECT_EQ(logs.lines().size(), 1u) << testing::PrintToString(logs.lines());
    EXPECT_EQ(logs.count("gave up saving 1 values"), 1);
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"store flush failed"});
}

}  // namespace
