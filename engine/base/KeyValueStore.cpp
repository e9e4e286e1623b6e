#include "engine/base/KeyValueStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value INTEGER)";
constexpr const char* kSelectValue = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kWriteValue = "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)";
// Files SQLite keeps beside the database; a stale journal must move with the
// file it belongs to, or it would be rolled into the fresh one.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    void bindKey(const std::string& key) {
        sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Runs a statement to its end; SQLITE_OK on success.
int run(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    if (s.prepared() != SQLITE_OK) return s.prepared();
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The first problem PRAGMA quick_check reports, or "" when the file is sound.
std::string quickCheckProblem(sqlite3* db, int& rc) {
    Statement s(db, "PRAGMA quick_check");
    if ((rc = s.prepared()) != SQLITE_OK) return sqlite3_errmsg(db);
    std::string problem;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        std::string row = text ? text : "";
        if (row != "ok" && problem.empty()) problem = row;
    }
    if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
    rc = problem.empty() ? SQLITE_OK : SQLITE_CORRUPT;
    return problem;
}

// Damage in the file itself, as opposed to a file that cannot be reached
// (permissions, a full disk), which moving aside would not cure. A schema
// our statements cannot use counts as damage.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

std::string freeCorruptName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}
}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::~KeyValueStore() { close(); }

void KeyValueStore::open(const std::string& path) {
    close();
    pending_.clear();
    path_ = path;
    // A first launch, or a file lost since the last one: either way the
    // game starts from its defaults, which is worth telling.
    if (!path_.empty() && !FileUtils::exists(path_)) log("store: no %s yet, starting empty", path_.c_str());
    // SQLite would take "" for a private temporary file and lose everything.
    OpenResult result = path_.empty() ? OpenResult::Failed : openDatabase();
    if (result == OpenResult::Corrupt) {
        moveAside();
        if (!FileUtils::exists(path_)) result = openDatabase();
    }
    if (result != OpenResult::Ready) log("store: %s unusable, values are kept in memory only", path_.c_str());
}

void KeyValueStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

KeyValueStore::OpenResult KeyValueStore::openDatabase() {
    std::string dir = fs::path(path_).parent_path().string();
    if (!dir.empty()) FileUtils::ensureDirectory(dir);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        log("store: cannot open %s: %s", path_.c_str(), sqlite3_errstr(rc));
        close();
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, 2000);

    std::string problem;
    auto fails = [&](int code) {
        rc = code;
        if (code != SQLITE_OK) problem = sqlite3_errmsg(db_);
        return code != SQLITE_OK;
    };
    // A rollback journal with full syncs: the journal's deletion is the
    // commit point, so a kill leaves either the old or the new values.
    bool ready = !fails(run(db_, "PRAGMA journal_mode=DELETE")) && !fails(run(db_, "PRAGMA synchronous=FULL")) &&
                 (problem = quickCheckProblem(db_, rc)).empty() && !fails(run(db_, kCreateTable)) &&
                 !fails(Statement(db_, kSelectValue).prepared()) && !fails(Statement(db_, kWriteValue).prepared());
    if (ready) return OpenResult::Ready;

    bool damaged = isDamage(rc);
    log("store: %s %s: %s", path_.c_str(), damaged ? "is corrupt" : "cannot be used", problem.c_str());
    close();
    return damaged ? OpenResult::Corrupt : OpenResult::Failed;
}

void KeyValueStore::moveAside() {
    std::string target = freeCorruptName(path_);
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        log("store: cannot move %s aside: %s", path_.c_str(), ec.message().c_str());
        return;
    }
    log("store: moved the corrupt %s aside to %s and starts empty", path_.c_str(), target.c_str());
    for (const char* suffix : kSideFiles) {
        std::string side = path_ + suffix;
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, target + suffix, ec);
    }
}

void KeyValueStore::warnIfNotOpen() const {
    if (!db_) logOnce("store: no database open, values are kept in memory only");
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (!db_) {
        warnIfNotOpen();
        return defaultValue;
    }
    Statement s(db_, kSelectValue);
    if (s.prepared() != SQLITE_OK) {
        log("store: cannot read %s: %s", key.c_str(), sqlite3_errmsg(db_));
        return defaultValue;
    }
    s.bindKey(key);
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW && sqlite3_column_type(s.get(), 0) != SQLITE_NULL) return sqlite3_column_int(s.get(), 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) log("store: cannot read %s: %s", key.c_str(), sqlite3_errmsg(db_));
    return defaultValue;
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    trace("store set %s %d", key.c_str(), value);
    pending_[key] = value;
    warnIfNotOpen();
}

void KeyValueStore::flush() {
    trace("store flush");
    if (!db_) {
        warnIfNotOpen();
        return;
    }
    if (pending_.empty()) return;
    int rc = run(db_, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        Statement write(db_, kWriteValue);
        rc = write.prepared();
        for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
            write.bindKey(it->first);
            sqlite3_bind_int(write.get(), 2, it->second);
            rc = sqlite3_step(write.get());
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            sqlite3_reset(write.get());
        }
    }
    if (rc == SQLITE_OK) rc = run(db_, "COMMIT");
    if (rc == SQLITE_OK) {
        pending_.clear();
        return;
    }
    log("store: flush to %s failed, values stay pending: %s", path_.c_str(), sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
}

}  // namespace engine
