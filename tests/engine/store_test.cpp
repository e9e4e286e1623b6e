// Saved integers: values survive a kill after their flush and only then,
// damaged files are moved aside instead of lost or crashing the game, and
// keys are data whatever characters they hold.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Trace.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A forked process that runs a body against the store and then reports each
// step through a pipe; it is killed with SIGKILL, never left behind.
class Child {
public:
    explicit Child(const std::function<void(int reportFd)>& body) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            body(fds[1]);
            for (;;) pause();
        }
        ::close(fds[1]);
        reports_ = fds[0];
    }
    ~Child() {
        kill();
        if (reports_ >= 0) ::close(reports_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // The next report, or -1 once the child is gone.
    int nextReport() {
        int value;
        return read(reports_, &value, sizeof value) == sizeof value ? value : -1;
    }
    // Returns whether SIGKILL is what ended it.
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int reports_ = -1;
};

void report(int fd, int value) { (void)!write(fd, &value, sizeof value); }

class StoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        path_ = FileUtils::join(tempDir(), "store.sqlite3");
    }
    void TearDown() override {
        store().close();
        EngineTest::TearDown();
    }
    KeyValueStore& store() { return KeyValueStore::instance(); }
    const std::string& path() const { return path_; }
    void reopen() { store().open(path_); }
    // Sets and flushes one value, then closes, so the file holds it.
    void saveAndClose(const std::string& key, int value) {
        reopen();
        store().setInteger(key, value);
        store().flush();
        store().close();
    }

private:
    std::string path_;
};

TEST_F(StoreTest, ValuesAreSeenAtOnceAndKeptOnlyOnceFlushed) {
    std::string nested = FileUtils::join(tempDir(), "not/yet/there/store.sqlite3");
    LogCapture logs;
    store().open(nested);
    EXPECT_EQ(logs.count("store: no " + nested + " yet"), 1);
    EXPECT_TRUE(store().isOpen());
    EXPECT_TRUE(FileUtils::exists(nested));
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 0);
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY", 7), 7);

    store().setInteger("UNLOCK_LVL_2_KEY", 1);
    store().setInteger("ONE_TIME_LOAD_KEY", 1);
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 1);
    store().flush();
    store().setInteger("UNLOCK_LVL_3_KEY", 1);
    store().setInteger("UNLOCK_LVL_2_KEY", -5);

    logs.clear();
    store().open(nested);
    EXPECT_FALSE(logs.contains("yet"));
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 1);
    EXPECT_EQ(store().getInteger("ONE_TIME_LOAD_KEY"), 1);
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_3_KEY", 9), 9);
}

TEST_F(StoreTest, KeysAreDataNotSql) {
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "a;b", "x'); DROP TABLE entries; --", "%s%n", "Pimple Burst", "", "?1",
        std::string("nul\0inside", 10),
    };
    reopen();
    for (size_t i = 0; i < keys.size(); ++i) store().setInteger(keys[i], int(i) + 100);
    store().flush();
    reopen();
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store().getInteger(keys[i]), int(i) + 100) << i;
    EXPECT_EQ(store().getInteger("nul"), 0);
}

TEST_F(StoreTest, TracesEverySetAndFlush) {
    reopen();
    TraceCapture traces;
    store().setInteger("UNLOCK_LVL_4_KEY", 1);
    store().flush();
    store().flush();
    store().setInteger("it's; odd", -3);
    EXPECT_EQ(traces.lines(),
              (std::vector<std::string>{"store set UNLOCK_LVL_4_KEY 1", "store flush", "store flush",
                                        "store set it's; odd -3"}));
}

TEST_F(StoreTest, WithoutAnOpenFileValuesLiveInMemoryAndALineSaysSo) {
    store().close();
    LogCapture logs;
    store().setInteger("a", 3);
    store().flush();
    store().setInteger("b", 4);
    EXPECT_EQ(store().getInteger("a"), 3);
    EXPECT_EQ(store().getInteger("b"), 4);
    EXPECT_EQ(store().getInteger("c", 2), 2);
    EXPECT_EQ(logs.count("memory only"), 1);

    store().open("");  // what a refused writable name gives
    EXPECT_FALSE(store().isOpen());
    EXPECT_EQ(logs.count("memory only"), 2);
    store().setInteger("a", 5);
    store().flush();
    EXPECT_EQ(store().getInteger("a"), 5);
}

struct KillCase {
    const char* name;
    bool flushBeforeKill;
    int expected;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class StoreKillTest : public StoreTest, public testing::WithParamInterface<KillCase> {};

TEST_P(StoreKillTest, AKilledProcessLeavesTheLastFlushedValue) {
    saveAndClose("score", 1);
    Child child([&](int fd) {
        reopen();
        store().setInteger("score", 2);
        if (GetParam().flushBeforeKill) store().flush();
        report(fd, 1);
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextReport(), 1);
    ASSERT_TRUE(child.kill());

    LogCapture logs;
    reopen();
    EXPECT_EQ(store().getInteger("score"), GetParam().expected);
    EXPECT_FALSE(logs.contains("corrupt"));
}

INSTANTIATE_TEST_SUITE_P(Kill, StoreKillTest,
                         testing::Values(KillCase{"BetweenSetAndFlush", false, 1}, KillCase{"AfterFlush", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kills land wherever the child happens to be inside its flush loop; the
// file must come back whole with a value no older than the last report.
class StoreKillMidFlushTest : public StoreTest, public testing::WithParamInterface<int> {};

TEST_P(StoreKillMidFlushTest, TheFileSurvivesAKillInsideAFlush) {
    saveAndClose("counter", 0);
    Child child([&](int fd) {
        reopen();
        for (int i = 1;; ++i) {
            store().setInteger("counter", i);
            store().setInteger("counter-copy", i);
            store().flush();
            report(fd, i);
        }
    });
    ASSERT_TRUE(child.started());
    int last = 0;
    while (last < GetParam()) last = child.nextReport();
    ASSERT_TRUE(child.kill());
    for (int r; (r = child.nextReport()) > 0;) last = r;

    LogCapture logs;
    reopen();
    int counter = store().getInteger("counter");
    EXPECT_TRUE(counter == last || counter == last + 1) << counter << " after report " << last;
    EXPECT_EQ(store().getInteger("counter-copy"), counter) << "a flush is one transaction";
    EXPECT_FALSE(logs.contains("corrupt"));
    EXPECT_FALSE(fs::exists(path() + ".corrupt-1"));
}

INSTANTIATE_TEST_SUITE_P(AfterReports, StoreKillMidFlushTest, testing::Values(1, 5, 40));

struct CorruptCase {
    const char* name;
    void (*damage)(const std::string& path);
};

void writeGarbage(const std::string& path) {
    std::ofstream(path, std::ios::binary) << std::string("this is no database at all \x01\x02\xff", 31) +
                                                 std::string(4000, 'z');
}

void fillRealDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN; CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER)", nullptr, nullptr, nullptr);
    for (int i = 0; i < 400; ++i) {
        std::string sql = "INSERT INTO entries VALUES('" + std::string(80, 'k') + std::to_string(i) + "', 1)";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void truncateRealDatabase(const std::string& path) {
    fillRealDatabase(path);
    fs::resize_file(path, fs::file_size(path) / 2);
}

// The header stays intact, so only an integrity check finds the damage.
void scribbleOverInnerPages(const std::string& path) {
    fillRealDatabase(path);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(std::streamoff(fs::file_size(path) / 2));
    file << std::string(3000, '\x5a');
}

void replaceTableWithAnUnusableOne(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE entries(name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class StoreCorruptTest : public StoreTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(StoreCorruptTest, ADamagedFileIsMovedAsideAndTheGameGoesOnWithDefaults) {
    GetParam().damage(path());
    const std::string damaged = readFile(path());
    std::ofstream(path() + ".corrupt-1") << "an earlier casualty";

    LogCapture logs;
    reopen();
    EXPECT_TRUE(logs.contains("corrupt")) << testing::PrintToString(logs.lines());
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(readFile(path() + ".corrupt-1"), "an earlier casualty");
    EXPECT_EQ(readFile(path() + ".corrupt-2"), damaged);
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 0);

    store().setInteger("UNLOCK_LVL_2_KEY", 1);
    store().flush();
    logs.clear();
    reopen();
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 1);
    EXPECT_FALSE(logs.contains("corrupt"));
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreCorruptTest,
                         testing::Values(CorruptCase{"Garbage", writeGarbage},
                                         CorruptCase{"TruncatedDatabase", truncateRealDatabase},
                                         CorruptCase{"DamagedPages", scribbleOverInnerPages},
                                         CorruptCase{"UnusableTable", replaceTableWithAnUnusableOne}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AFailedFlushIsLoggedAndItsValuesWaitForTheNextOne) {
    reopen();
    sqlite3* other = nullptr;
    sqlite3_open(path().c_str(), &other);
    sqlite3_exec(other, "ALTER TABLE entries RENAME TO gone", nullptr, nullptr, nullptr);

    LogCapture logs;
    store().setInteger("UNLOCK_LVL_5_KEY", 1);
    store().flush();
    EXPECT_TRUE(logs.contains("flush"));
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_5_KEY"), 1);

    sqlite3_exec(other, "ALTER TABLE gone RENAME TO entries", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store().flush();
    reopen();
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_5_KEY"), 1);
}

// No kill test can see a power loss: the connection the store writes through
// must itself ask for full syncs, on a new file and on one read back alike.
sqlite3* lastOpened = nullptr;
int noteConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    lastOpened = db;
    return SQLITE_OK;
}

TEST_F(StoreTest, TheStoreWritesWithFullSynchronousCommits) {
    auto entry = reinterpret_cast<void (*)()>(noteConnection);
    sqlite3_auto_extension(entry);
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        lastOpened = nullptr;
        reopen();
        store().setInteger("UNLOCK_LVL_2_KEY", 1);
        store().flush();
        ASSERT_NE(lastOpened, nullptr);
        sqlite3_stmt* query = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(lastOpened, "PRAGMA synchronous", -1, &query, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
        EXPECT_GE(sqlite3_column_int(query, 0), 2);  // FULL (or EXTRA)
        sqlite3_finalize(query);
        store().close();
    }
    sqlite3_cancel_auto_extension(entry);
}

}  // namespace
