// Saved integers: values survive a kill after their flush and only then,
// damaged files are moved aside instead of lost or crashing the game, and
// keys are data whatever characters they hold.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Trace.h"
#include "support/GameProcess.h"
#include "support/StoreFiles.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::execSql;
using testing_support::readStoreFile;
namespace fs = std::filesystem;

namespace {

// Drives the process-wide store through set, flush, close and reopen, and judges it by the values
// read back, the file itself, the log lines and the traces. Trouble comes from outside the store:
// a forked child or the real game is killed, a file is damaged or built by hand before the open,
// or a second SQLite connection holds a lock or renames the table. The tests lean on open()
// reading the file afresh, so that values set but not flushed are gone afterwards. Since one store
// serves all tests here, the fixture closes it after each.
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
        // Without a pipe there is no fork either; pid_ stays -1 and started() tells the test.
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            body(fds[1]);
            // The child must not return into the test runner, which would then run on in two
            // processes. It sleeps instead, with the store still open, until the kill.
            for (;;) pause();
        }
        ::close(fds[1]);
        // The parent has just closed its own write end. While it held one, a read after the
        // child's death would block for good instead of reporting the end of the pipe.
        reports_ = fds[0];
    }
    ~Child() {
        // Makes sure that a test which stops at a failed assertion leaves no child running. After
        // an explicit kill() this call does nothing.
        kill();
        if (reports_ >= 0) ::close(reports_);
    }
    // Two copies would own the same process and descriptor, and each would kill and close them.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // The next report, or -1 once the child is gone.
    int nextReport() {
        int value;
        // Blocks until the child reports. Reports still in the pipe when the child dies can be
        // read afterwards, and only then does the read come up short and give -1.
        return read(reports_, &value, sizeof value) == sizeof value ? value : -1;
    }
    // Returns whether SIGKILL is what ended it.
    bool kill() {
        // Also keeps -1 away from the system call, where it would mean every process the user may
        // signal.
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        // Reaps the child so that it does not stay a zombie, and fetches the status that tells a
        // SIGKILL from an earlier crash or exit.
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int reports_ = -1;
};

// The negation uses the result of write(), because GCC still warns about an ignored one after a
// plain cast to void. An int is small enough for a pipe to take in one piece, so a kill cannot
// leave half a report.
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
    // Works on an open store too: it drops what was not flushed and reads the file again, which is
    // how the tests imitate a new launch.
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
    // The open alone creates the missing directories and the file, before any value is set.
    EXPECT_TRUE(FileUtils::exists(nested));
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 0);
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY", 7), 7);

    store().setInteger("UNLOCK_LVL_2_KEY", 1);
    store().setInteger("ONE_TIME_LOAD_KEY", 1);
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 1);
    store().flush();
    store().setInteger("UNLOCK_LVL_3_KEY", 1);
    // This overwrites a flushed 1 in memory only, so the reopen below must bring back 1 and not
    // -5.
    store().setInteger("UNLOCK_LVL_2_KEY", -5);

    logs.clear();
    store().open(nested);
    EXPECT_FALSE(logs.contains("yet"));
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 1);
    EXPECT_EQ(store().getInteger("ONE_TIME_LOAD_KEY"), 1);
    // The default of 9 proves that the key is missing: a leaked value would read as 1.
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
    // A key cut at its NUL would have been saved as this one and would read 108 here.
    EXPECT_EQ(store().getInteger("nul"), 0);
}

TEST_F(StoreTest, TracesEverySetAndFlush) {
    reopen();
    TraceCapture traces;
    store().setInteger("UNLOCK_LVL_4_KEY", 1);
    store().flush();
    // Nothing is pending at this second flush, yet it is traced like the first, so traces count
    // calls and not writes.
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
    // Two sets and a flush without a file give one line between them. The open that fails below
    // starts a new spell and brings the count to 2.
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
    // Closes the store before the fork, since an SQLite connection must not be carried into a
    // child process. The child opens its own.
    saveAndClose("score", 1);
    Child child([&](int fd) {
        reopen();
        store().setInteger("score", 2);
        if (GetParam().flushBeforeKill) store().flush();
        report(fd, 1);
    });
    ASSERT_TRUE(child.started());
    // Waiting for the report makes sure the child is past its set, and its flush if it has one, so
    // the kill cannot come too early.
    ASSERT_EQ(child.nextReport(), 1);
    ASSERT_TRUE(child.kill());

    LogCapture logs;
    reopen();
    // The file held 1 before the child ran, so 1 means that the child's 2 was never flushed.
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
            // Written in the same flush as the counter, so a flush that was only half applied
            // would show as two different values.
            store().setInteger("counter-copy", i);
            store().flush();
            report(fd, i);
        }
    });
    ASSERT_TRUE(child.started());
    int last = 0;
    while (last < GetParam()) last = child.nextReport();
    ASSERT_TRUE(child.kill());
    // The child may have gone on between the last report read and the kill, so the rest of the
    // pipe is read to find its true last report.
    for (int r; (r = child.nextReport()) > 0;) last = r;

    LogCapture logs;
    reopen();
    int counter = store().getInteger("counter");
    // A kill can fall after a commit but before its report. If the last report is 9, the file
    // holds 9, or 10 when flush 10 had just been committed.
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

// Makes a file of many pages, so that damage in its middle hits data and not the header. The 400
// keys have more than 80 characters each and are stored twice, in the table and in the index of
// its text primary key. One transaction saves a disk sync for each row.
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
    // The header still states the full page count, but half of the pages are gone.
    fs::resize_file(path, fs::file_size(path) / 2);
}

// The header stays intact, so only an integrity check finds the damage.
void scribbleOverInnerPages(const std::string& path) {
    fillRealDatabase(path);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(std::streamoff(fs::file_size(path) / 2));
    file << std::string(3000, '\x5a');
}

// The file is sound to SQLite; it merely has an entries table without the columns key and value.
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
    // Read before the store sees the file, so that the copy moved aside can be compared byte for
    // byte.
    const std::string damaged = readFile(path());
    // With the first name taken, the damaged file has to become .corrupt-2 and leave the earlier
    // one as it was.
    std::ofstream(path() + ".corrupt-1") << "an earlier casualty";

    LogCapture logs;
    reopen();
    EXPECT_TRUE(logs.contains("corrupt")) << testing::PrintToString(logs.lines());
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(readFile(path() + ".corrupt-1"), "an earlier casualty");
    EXPECT_EQ(readFile(path() + ".corrupt-2"), damaged);
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_2_KEY"), 0);

    // The replacement must be a working store: it takes a value, keeps it over a reopen and is not
    // reported as corrupt.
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
    // Renaming the table from a second connection makes the store's write fail while its own
    // connection stays open and the file stays sound.
    sqlite3_exec(other, "ALTER TABLE entries RENAME TO gone", nullptr, nullptr, nullptr);

    LogCapture logs;
    store().setInteger("UNLOCK_LVL_5_KEY", 1);
    store().flush();
    EXPECT_TRUE(logs.contains("flush"));
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_5_KEY"), 1);

    sqlite3_exec(other, "ALTER TABLE gone RENAME TO entries", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set in between, so the value can only come from what the failed flush left
    // waiting.
    store().flush();
    reopen();
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_5_KEY"), 1);
}

// No kill test can see a power loss: the connection the store writes through
// must itself ask for full syncs, on a new file and on one read back alike.
sqlite3* lastOpened = nullptr;
// SQLite calls this for each new connection once it is registered, which is how the test gets hold
// of the handle the store keeps to itself.
int noteConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    lastOpened = db;
    return SQLITE_OK;
}

TEST_F(StoreTest, TheStoreWritesWithFullSynchronousCommits) {
    auto entry = reinterpret_cast<void (*)()>(noteConnection);
    sqlite3_auto_extension(entry);
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        // Cleared each time round, so the check below cannot pass on the closed connection of the
        // first round.
        lastOpened = nullptr;
        reopen();
        store().setInteger("UNLOCK_LVL_2_KEY", 1);
        store().flush();
        ASSERT_NE(lastOpened, nullptr);
        sqlite3_stmt* query = nullptr;
        // The setting belongs to a connection and not to the file, so asking through a connection
        // of the test's own would prove nothing.
        ASSERT_EQ(sqlite3_prepare_v2(lastOpened, "PRAGMA synchronous", -1, &query, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
        EXPECT_GE(sqlite3_column_int(query, 0), 2);  // FULL (or EXTRA)
        // Has to come before the store closes: sqlite3_close() refuses a connection that still has
        // an open statement.
        sqlite3_finalize(query);
        store().close();
    }
    // The registration holds for the whole process and would otherwise reach the connections of
    // later tests.
    sqlite3_cancel_auto_extension(entry);
}

// Store files as hostile or damaged as a tester left them: what each launch
// must log and read, where the odd entry went, and that the launch saves.
const char* kGameTable = "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER);";

std::string besideStore(const std::string& path, const std::string& name) {
    return (fs::path(path).parent_path() / name).string();
}

// The file a fixture's links point at; it must never change.
std::string victimOf(const std::string& path) { return besideStore(path, "victim"); }

struct StoreFixture {
    const char* name;
    void (*make)(const std::string& path);
    std::vector<std::string> logs;  // each once; the first is the first store line
    StoreValues reads;              // -1: reads as missing
    const char* aside;              // where the odd entry went, after the store's path
    // The type not_found means that nothing may have been moved aside; the fixture is then a file
    // the store should use as it stands.
    fs::file_type asideType;
};

void PrintTo(const StoreFixture& f, std::ostream* os) { *os << f.name; }

const StoreFixture kStoreFixtures[] = {
    {"Directory", [](const std::string& p) { fs::create_directories(p + "/inside"); },
     {"found a directory at"}, {{"ONE_TIME_LOAD_KEY", -1}}, ".corrupt-1", fs::file_type::directory},
    {"Fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
     {"found a FIFO at"}, {}, ".corrupt-1", fs::file_type::fifo},
    {"SymlinkLoop", [](const std::string& p) { fs::create_symlink(p, p); },
     {"found a symlink loop at"}, {}, ".corrupt-1", fs::file_type::symlink},
    {"SymlinkToNothing", [](const std::string& p) { fs::create_symlink(besideStore(p, "gone/store"), p); },
     {"found a symlink to nothing at"}, {}, ".corrupt-1", fs::file_type::symlink},
    {"SymlinkAtTheJournal",
     [](const std::string& p) {
         execSql(p, std::string(kGameTable) + "INSERT INTO entries VALUES('UNLOCK_LVL_3_KEY', 1)");
         // The store beside this link is sound, so only the link goes aside and the value stays
         // readable. A write through it would land in the victim file.
         fs::create_symlink(victimOf(p), p + "-journal");
     },
     {"found a symlink at"}, {{"UNLOCK_LVL_3_KEY", 1}}, "-journal.corrupt-1", fs::file_type::symlink},
    {"SymlinkToAStore",
     [](const std::string& p) {
         std::string real = besideStore(p, "elsewhere.sqlite3");
         execSql(real, std::string(kGameTable) + "INSERT INTO entries VALUES('UNLOCK_LVL_3_KEY', 1)");
         // A link to a sound store is followed and kept: no line is logged and nothing goes aside.
         fs::create_symlink(real, p);
     },
     {}, {{"UNLOCK_LVL_3_KEY", 1}}, ".corrupt-1", fs::file_type::not_found},
    {"IntegerKey",
     [](const std::string& p) {
         // The row with key 7 is not carried over to the new store, so even "7" reads as missing.
         execSql(p, "CREATE TABLE entries(key INTEGER PRIMARY KEY, value INTEGER); INSERT INTO entries VALUES(7, 1)");
     },
     {"is not the game's store: its entries table is (key INTEGER PRIMARY KEY, value INTEGER)"},
     {{"7", -1}}, ".corrupt-1", fs::file_type::regular},
    {"NoPrimaryKey",
     [](const std::string& p) {
         // Without a primary key a key can appear twice. Three rows make two values, and for the
         // repeated one the 1 must win over the 0; it is both the later and the larger.
         execSql(p, "CREATE TABLE entries(key TEXT, value INTEGER);"
                    "INSERT INTO entries VALUES('ONE_TIME_LOAD_KEY', 1), ('UNLOCK_LVL_3_KEY', 0),"
                    "('UNLOCK_LVL_3_KEY', 1)");
     },
     {"is not the game's store", "carried 2 values"}, {{"ONE_TIME_LOAD_KEY", 1}, {"UNLOCK_LVL_3_KEY", 1}},
     ".corrupt-1", fs::file_type::regular},
    {"TriggerOnEntries",
     [](const std::string& p) {
         // The trigger is created after the insert, so the row is still there to be carried over.
         // Any later insert would empty the table.
         execSql(p, std::string(kGameTable) +
                        "INSERT INTO entries VALUES('ONE_TIME_LOAD_KEY', 1);"
                        "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries; END");
     },
     {"entries has the trigger wipe"}, {{"ONE_TIME_LOAD_KEY", 1}}, ".corrupt-1", fs::file_type::regular},
    {"BadPageInAnotherTable",
     [](const std::string& p) {
         std::string sql = std::string(kGameTable) +
                           "INSERT INTO entries VALUES('ONE_TIME_LOAD_KEY', 1), ('UNLOCK_LVL_3_KEY', 1);"
                           "CREATE TABLE notes(text TEXT); BEGIN;";
         // The 100 rows of 200 characters fill several pages after those of entries, so the last
         // page holds notes and both game values can still be read.
         for (int i = 0; i < 100; ++i) sql += "INSERT INTO notes VALUES('" + std::string(200, 'n') + "');";
         execSql(p, sql + "COMMIT");
         std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(std::streamoff(fs::file_size(p) - 4096));  // the last page is the notes table's
         file << std::string(4096, '\x5a');
     },
     {"is corrupt", "carried 2 values"}, {{"ONE_TIME_LOAD_KEY", 1}, {"UNLOCK_LVL_3_KEY", 1}}, ".corrupt-1",
     fs::file_type::regular},
    {"ValuesBeyondInt",
     [](const std::string& p) {
         // 4294967297 is 2^32 + 1 and would pass for an ordinary 1 if cut to 32 bits. The next two
         // lie one beyond either end of int, and the last two exactly on the ends, which must
         // still load.
         execSql(p, std::string(kGameTable) +
                        "INSERT INTO entries VALUES('UNLOCK_LVL_2_KEY', 4294967297), ('UNLOCK_LVL_3_KEY', 2147483648),"
                        "('UNLOCK_LVL_4_KEY', -2147483649), ('UNLOCK_LVL_5_KEY', 1.5), ('UNLOCK_LVL_6_KEY', 'one'),"
                        "('UNLOCK_LVL_7_KEY', x'01'), ('UNLOCK_LVL_8_KEY', NULL),"
                        "('UNLOCK_LVL_9_KEY', 2147483647), ('UNLOCK_LVL_10_KEY', -2147483648)");
     },
     {"UNLOCK_LVL_2_KEY holds 4294967297", "UNLOCK_LVL_3_KEY holds 2147483648", "UNLOCK_LVL_4_KEY holds -2147483649",
      "UNLOCK_LVL_5_KEY holds a real number", "UNLOCK_LVL_6_KEY holds text", "UNLOCK_LVL_7_KEY holds a blob",
      "UNLOCK_LVL_8_KEY holds no value"},
     {{"UNLOCK_LVL_2_KEY", -1}, {"UNLOCK_LVL_3_KEY", -1}, {"UNLOCK_LVL_4_KEY", -1}, {"UNLOCK_LVL_5_KEY", -1},
      {"UNLOCK_LVL_6_KEY", -1}, {"UNLOCK_LVL_7_KEY", -1}, {"UNLOCK_LVL_8_KEY", -1},
      {"UNLOCK_LVL_9_KEY", INT_MAX}, {"UNLOCK_LVL_10_KEY", INT_MIN}},
     ".corrupt-1", fs::file_type::not_found},
};

class StoreFixtureTest : public StoreTest, public testing::WithParamInterface<StoreFixture> {
protected:
    void expectReads(const StoreValues& reads) {
        // The default of -1 lets a fixture state that a key is missing, so -1 cannot also serve as
        // a stored value.
        for (const auto& [key, value] : reads) EXPECT_EQ(store().getInteger(key, -1), value) << key;
    }
};

TEST_P(StoreFixtureTest, EachLaunchSaysWhatItFoundAndSaves) {
    const StoreFixture& f = GetParam();
    // Written for every fixture, whether it links there or not, so the comparison at the end is
    // the same for all.
    std::ofstream(victimOf(path())) << "precious";
    f.make(path());

    LogCapture logs;
    reopen();
    ASSERT_TRUE(store().isOpen()) << testing::PrintToString(logs.lines());
    if (!f.logs.empty()) {
        ASSERT_FALSE(logs.lines().empty());
        EXPECT_NE(logs.lines().front().find(f.logs.front()), std::string::npos) << logs.lines().front();
    }
    for (const std::string& line : f.logs) EXPECT_EQ(logs.count(line), 1) << line;
    EXPECT_FALSE(logs.contains("yet, starting empty"));
    EXPECT_FALSE(logs.contains("memory only"));
    expectReads(f.reads);
    std::error_code ec;
    // symlink_status() looks at the link itself, so a link that was moved aside shows as one. The
    // error code keeps a missing name from throwing; it simply gives not_found.
    EXPECT_EQ(fs::symlink_status(path() + f.aside, ec).type(), f.asideType);

    TraceCapture traces;
    store().setInteger("UNLOCK_LVL_2_KEY", 1);
    store().flush();
    EXPECT_EQ(traces.lines().back(), "store flush");
    logs.clear();
    reopen();
    StoreValues saved = f.reads;
    // The new value replaces what the fixture expected for this key. For ValuesBeyondInt, level 2
    // goes from missing to 1 while the other refused keys stay missing.
    saved["UNLOCK_LVL_2_KEY"] = 1;
    expectReads(saved);
    // The second launch must find a normal store: setting the file aside is done once and not at
    // each start.
    EXPECT_FALSE(logs.contains("aside"));
    EXPECT_EQ(readFile(victimOf(path())), "precious");
}

INSTANTIATE_TEST_SUITE_P(Files, StoreFixtureTest, testing::ValuesIn(kStoreFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

// A constraint of someone else's on the game's table would refuse or change
// what a flush writes; the file goes aside like one with a foreign trigger.
struct ConstraintCase {
    const char* name;
    const char* columns;
    const char* word;  // named in the log line
    // The Check case needs 0, because its own constraint, value < 1, would refuse a 1 when the
    // table is filled.
    int value;         // stored before, and still readable
};

void PrintTo(const ConstraintCase& c, std::ostream* os) { *os << c.name; }

class StoreConstraintTest : public StoreTest, public testing::WithParamInterface<ConstraintCase> {};

TEST_P(StoreConstraintTest, AConstraintTheGameDoesNotUseSetsTheFileAside) {
    const ConstraintCase& c = GetParam();
    // The levels table is there for the REFERENCES case. It can stay empty because SQLite does not
    // enforce foreign keys unless asked to.
    execSql(path(), std::string("CREATE TABLE levels(name TEXT PRIMARY KEY); CREATE TABLE entries(") + c.columns +
                        "); INSERT INTO entries VALUES('UNLOCK_LVL_3_KEY', " + std::to_string(c.value) + ")");
    LogCapture logs;
    reopen();
    EXPECT_EQ(logs.count(std::string("is not the game's store: its entries table has ") + c.word), 1)
        << testing::PrintToString(logs.lines());
    EXPECT_TRUE(fs::exists(path() + ".corrupt-1"));
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_3_KEY", -1), c.value);

    TraceCapture traces;
    // These writes would break the old constraints: a 1 fails value < 1, and two equal values
    // clash under UNIQUE. They succeed only if the new table was made without them.
    store().setInteger("UNLOCK_LVL_1_KEY", 1);
    store().setInteger("UNLOCK_LVL_2_KEY", 1);
    store().flush();
    EXPECT_EQ(traces.lines().back(), "store flush");
    logs.clear();
    reopen();
    // Compares the whole file, so a value lost or added in the move would show as well.
    EXPECT_EQ(readStoreFile(path()),
              (StoreValues{{"UNLOCK_LVL_1_KEY", 1}, {"UNLOCK_LVL_2_KEY", 1}, {"UNLOCK_LVL_3_KEY", c.value}}));
    EXPECT_FALSE(logs.contains("aside"));
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, StoreConstraintTest,
    testing::Values(ConstraintCase{"Check", "key TEXT PRIMARY KEY, value INTEGER CHECK(value < 1)", "CHECK", 0},
                    ConstraintCase{"NotNull", "key TEXT PRIMARY KEY, value INTEGER NOT NULL", "NOT", 1},
                    ConstraintCase{"Default", "key TEXT PRIMARY KEY, value INTEGER DEFAULT 0", "DEFAULT", 1},
                    ConstraintCase{"Collate", "key TEXT PRIMARY KEY COLLATE NOCASE, value INTEGER", "COLLATE", 1},
                    ConstraintCase{"ForeignKey", "key TEXT PRIMARY KEY REFERENCES levels(name), value INTEGER",
                                   "REFERENCES", 1},
                    ConstraintCase{"UniqueValue", "key TEXT PRIMARY KEY, value INTEGER UNIQUE", "UNIQUE", 1},
                    ConstraintCase{"TableCheck", "key TEXT PRIMARY KEY, value INTEGER, CHECK(length(key) < 30)",
                                   "CHECK", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AFlushThatSavesNothingIsTracedAsFailed) {
    // The first failure is a flush with no file open, the second one with a file that cannot be
    // written. Both must be traced as failed, since a plain "store flush" is taken as proof of a
    // commit.
    store().close();
    TraceCapture traces;
    store().setInteger("a", 1);
    store().flush();

    reopen();
    sqlite3* other = nullptr;
    sqlite3_open(path().c_str(), &other);
    sqlite3_exec(other, "ALTER TABLE entries RENAME TO gone", nullptr, nullptr, nullptr);
    store().setInteger("b", 2);
    store().flush();
    sqlite3_exec(other, "ALTER TABLE gone RENAME TO entries", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store().flush();
    EXPECT_EQ(traces.lines(), (std::vector<std::string>{"store set a 1", "store flush failed", "store set b 2",
                                                        "store flush failed", "store flush"}));
}

TEST_F(StoreTest, AWriteLockHeldElsewhereStallsNoFlushAndTheValuesFollowLater) {
    saveAndClose("UNLOCK_LVL_3_KEY", 1);
    sqlite3* other = nullptr;
    sqlite3_open(path().c_str(), &other);
    // Takes the write lock at once without changing anything. Others can still read the file but
    // not write to it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture logs;
    TraceCapture traces;
    reopen();
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_3_KEY"), 1) << "a write lock leaves reading alone";
    for (int level = 1; level <= 11; ++level) {
        store().setInteger("UNLOCK_LVL_" + std::to_string(level) + "_KEY", level);
        store().flush();
    }
    EXPECT_EQ(logs.count("locked by another process"), 1);
    // Only the first of the eleven flushes waits for the lock. If each did, a run of saves would
    // stall the game eleven times.
    EXPECT_EQ(store().lockWaits(), 1) << "after a refusal, the next flushes of the spell do not wait";
    EXPECT_EQ(traces.count("store flush failed"), 11);
    // The file still holds 1; the 3 comes from memory, where refused values stay in force.
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_3_KEY"), 3);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    traces.clear();
    // This one flush writes all eleven waiting values, as the reopen below confirms.
    store().flush();
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"store flush"});
    reopen();
    for (int level = 1; level <= 11; ++level)
        EXPECT_EQ(store().getInteger("UNLOCK_LVL_" + std::to_string(level) + "_KEY"), level);

    // A second spell of locking is news again.
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    logs.clear();
    store().setInteger("UNLOCK_LVL_4_KEY", 0);
    store().flush();
    // The log was cleared after the first spell, and the successful flush ended that spell, so the
    // new refusal gets a line of its own.
    EXPECT_EQ(logs.count("locked by another process"), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(StoreTest, AStoreUnreadableForALockAtOpenIsLeftAsItIs) {
    saveAndClose("UNLOCK_LVL_3_KEY", 1);
    sqlite3* other = nullptr;
    sqlite3_open(path().c_str(), &other);
    // Unlike the write lock above, an exclusive one also keeps readers out, so the store cannot
    // learn what the file holds.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture logs;
    reopen();
    EXPECT_LE(store().lockWaits(), 1) << "the open waits once, briefly, then plays on";
    EXPECT_FALSE(store().isOpen());
    EXPECT_EQ(logs.count("locked by another process, values are kept in memory only"), 1);
    EXPECT_FALSE(logs.contains("aside"));
    // Defaults written now must not replace the saved progress later.
    store().setInteger("UNLOCK_LVL_3_KEY", 0);
    store().flush();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is gone, but no frame has passed in which the store could catch up. The open starts
    // from the file, so the 0 set above is dropped and the saved 1 returns.
    reopen();
    EXPECT_EQ(store().getInteger("UNLOCK_LVL_3_KEY"), 1);
}

// Through the real executable: the first launch's eleven flushes, each
// traced only once committed, so a kill right after the line keeps it.
const char* kFirstLaunchKeys[] = {"ONE_TIME_LOAD_KEY", "UNLOCK_LVL_1_KEY", "UNLOCK_LVL_2_KEY", "UNLOCK_LVL_3_KEY",
                                  "UNLOCK_LVL_4_KEY",  "UNLOCK_LVL_5_KEY", "UNLOCK_LVL_6_KEY", "UNLOCK_LVL_7_KEY",
                                  "UNLOCK_LVL_8_KEY",  "UNLOCK_LVL_9_KEY", "UNLOCK_LVL_10_KEY"};

TEST_F(StoreTest, EveryTracedFlushSurvivesAKillRightAfterItsLine) {
    for (int run = 0; run < 33; ++run) {
        // Goes through 1 to 11 three times in 33 runs: run 0 kills after the first flush, run 10
        // after the eleventh, and run 11 after the first again.
        int flushes = run % 11 + 1;
        // Each run gets a directory of its own, so each is a first launch that saves every key.
        std::string data = FileUtils::join(tempDir(), "run" + std::to_string(run));
        testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--script", "-"}, false);
        for (int i = 0; i < flushes; ++i) ASSERT_TRUE(game.waitForError("trace: store flush\n", 10000)) << game.err;
        game.killNow();

        StoreValues saved = readStoreFile(FileUtils::join(data, "store.sqlite3"));
        // Only the keys whose flush was seen are required. The game may have saved more before the
        // kill, so extra keys are no failure. This relies on the key list being in the order the
        // game saves them.
        for (int i = 0; i < flushes; ++i)
            EXPECT_EQ(saved.count(kFirstLaunchKeys[i]), 1u) << "run " << run << " lost " << kFirstLaunchKeys[i];
    }
}

TEST_F(StoreTest, TheGameLaunchesPastALockAndSavesOnceItIsGone) {
    std::string data = FileUtils::join(tempDir(), "locked");
    std::string file = FileUtils::join(data, "store.sqlite3");
    fs::create_directories(data);
    // The table is made beforehand, so the game finds a valid store and the lock is the only thing
    // in its way.
    execSql(file, kGameTable);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The home screen comes up while the lock is still held.
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--script", "-"}, false);
    // Waiting for the scene before the rollback proves that the launch does not hang on the lock.
    ASSERT_TRUE(game.waitForError("trace: scene HelloWorld", 10000)) << game.err;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    game.send("quit\n");
    // The game ends normally here, so by the time it has exited the refused values must be in the
    // file.
    EXPECT_EQ(game.finish(), 0);

    size_t locked = 0;
    // Each search starts one character after the previous hit, so the same hit is not counted
    // twice.
    for (size_t at = 0; (at = game.err.find("locked by another process", at)) != std::string::npos; ++at) ++locked;
    EXPECT_EQ(locked, 1u) << game.err;
    EXPECT_EQ(readStoreFile(file), (StoreValues{{"ONE_TIME_LOAD_KEY", 1}, {"UNLOCK_LVL_1_KEY", 1},
                                                {"UNLOCK_LVL_2_KEY", 0}, {"UNLOCK_LVL_3_KEY", 0},
                                                {"UNLOCK_LVL_4_KEY", 0}, {"UNLOCK_LVL_5_KEY", 0},
                                                {"UNLOCK_LVL_6_KEY", 0}, {"UNLOCK_LVL_7_KEY", 0},
                                                {"UNLOCK_LVL_8_KEY", 0}, {"UNLOCK_LVL_9_KEY", 0},
                                                {"UNLOCK_LVL_10_KEY", 0}}));
}

}  // namespace
