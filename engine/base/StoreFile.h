#pragma once
// The mechanics under KeyValueStore: what lies at the store's path, moving
// entries aside, and the SQLite file itself (its checks, reading every entry,
// one write transaction). What to log and when to give up is the store's.
#include <chrono>
#include <map>
#include <string>

struct sqlite3;

namespace engine {

using StoreValues = std::map<std::string, int>;

// Files SQLite keeps beside the database.
inline constexpr const char* kStoreSideSuffixes[] = {"-journal", "-wal", "-shm"};

// What lies at a path. `odd` names anything SQLite must not be handed ("a
// FIFO", "a symlink loop", ...); empty for a plain file, or for a symlink to
// one when `followLinks` (a user may keep the store elsewhere that way).
struct StoreEntry {
    bool exists = false;
    std::string odd;
};
StoreEntry inspectStoreEntry(const std::string& path, bool followLinks);

// The first "<path>.corrupt-<n>" that names nothing yet.
std::string freeAsideName(const std::string& path);
// Renames the entry itself (a symlink is never followed, nothing is deleted).
bool renameEntry(const std::string& from, const std::string& to, std::string& error);

// One SQLite connection to the store's file. Calls return SQLite result codes;
// error() describes the last failure.
class StoreDatabase {
public:
    StoreDatabase() = default;
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;
    ~StoreDatabase() { close(); }

    int open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }
    // How long a statement may wait for another connection's lock.
    void setLockWait(int milliseconds);
    // How many times a statement has waited for one, over every open().
    int lockWaits() const { return lockWaits_; }

    // Rollback journal with full syncs: the journal's deletion is the commit
    // point, so a kill leaves either the old or the new values.
    int configure();
    // SQLITE_CORRUPT with error() naming the first problem the check found.
    int checkIntegrity();
    // SQLITE_OK with `shapeProblem` empty when the file holds the game's
    // table or no table yet (then `hasTable` is false).
    int checkShape(std::string& shapeProblem, bool& hasTable);
    int createTable();
    // Every entry that reads as a text key with an int value, in write order,
    // so that of two rows with one key the later wins. A value that is no
    // int is left out with a log line naming its key. On an error midway,
    // `values` keeps what was read before it.
    int readEntries(StoreValues& values);
    // All values in one transaction; rolled back whole when any part fails.
    int write(const StoreValues& values);

private:
    int fail(int rc);
    int run(const char* sql);
    static int onBusy(void* self, int attempts);

    sqlite3* db_ = nullptr;
    std::string error_;
    int lockWaitMs_ = 0;
    int lockWaits_ = 0;
    std::chrono::steady_clock::time_point busySince_;
};

}  // namespace engine
