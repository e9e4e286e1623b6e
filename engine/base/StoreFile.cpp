/*
 * Wraps one SQLite connection for the integer store, and inspects or renames directory entries
 * before SQLite gets to see them. KeyValueStore opens the connection, sets the lock wait,
 * configures it, checks pages and table shape, and then either reads the entries or creates the
 * table. Failures come back as SQLite result codes, with their text kept in error_. The statements
 * run on the connection share one busy handler, whose limit can change between calls.
 */
#include "engine/base/StoreFile.h"

#include <sqlite3.h>
#include <strings.h>

#include <cerrno>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value INTEGER)";
// checkShape() rebuilds this text from the live table. It must agree with kCreateTable and with
// the word lists in unexpectedWord(), or the game's own table would be judged a misfit and moved
// aside.
constexpr const char* kColumns = "key TEXT PRIMARY KEY, value INTEGER";
// Replaces row by row, so keys absent from the written values keep what the file holds.
constexpr const char* kWriteValue = "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)";

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    std::string text(int column) const {
        // The text is fetched before its byte count, because fetching may convert the value and
        // change its length. SQL NULL becomes an empty string.
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return chars ? std::string(chars, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    // Declared before rc_ on purpose: members initialise in this order, so the null is in place
    // before the prepare call stores the statement here.
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

const char* kindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a directory";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::block:
        case fs::file_type::character: return "a device file";
        case fs::file_type::symlink: return "a symlink";
        default: return "an unknown kind of entry";
    }
}

// What a symlink leads to, when that is not a plain file.
std::string oddLinkTarget(const std::string& path) {
    std::error_code ec;
    fs::file_status target = fs::status(path, ec);
    // A loop never resolves to a file type, so it is told apart by its error code.
    if (ec.value() == ELOOP) return "a symlink loop";
    if (target.type() == fs::file_type::regular) return "";
    if (target.type() == fs::file_type::not_found) return "a symlink to nothing";
    return std::string("a symlink to ") + kindOf(target.type());
}

// The value in the column when it is an integer in the int range; anything
// else is logged under its key, so a stray 2^32 + 1 never reads as 1.
bool intValue(const Statement& row, int column, const std::string& key, int& value) {
    sqlite3_stmt* s = row.get();
    int type = sqlite3_column_type(s, column);
    if (type == SQLITE_INTEGER) {
        sqlite3_int64 wide = sqlite3_column_int64(s, column);
        // The test is made on the 64-bit value: 4294967297 fails it here, while a cast made first
        // would leave 1.
        if (wide >= INT_MIN && wide <= INT_MAX) {
            value = int(wide);
            return true;
        }
        log("store: %s holds %lld, outside the int range; it reads as missing", key.c_str(), wide);
        return false;
    }
    const char* what = type == SQLITE_FLOAT  ? "a real number"
                       : type == SQLITE_TEXT ? "text"
                       : type == SQLITE_BLOB ? "a blob"
                                             : "no value";
    log("store: %s holds %s, not an integer; it reads as missing", key.c_str(), what);
    return false;
}
// The first word of the table's definition that the game's own table has
// not (a CHECK, NOT NULL, DEFAULT, COLLATE, REFERENCES, UNIQUE ...); empty
// when there is none. Only the column list and the table options count.
std::string unexpectedWord(const std::string& sql) {
    static const std::set<std::string> kColumnWords = {"key", "value", "text", "integer", "primary"};
    static const std::set<std::string> kTableOptions = {"without", "rowid", "strict"};
    // The first and last parentheses bound the column list, so options such as WITHOUT ROWID fall
    // after close.
    size_t open = sql.find('('), close = sql.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "no column list";
    std::string word;
    // Runs one step past the end with a made-up space, so that a word ending the text is checked
    // too.
    for (size_t i = open + 1; i <= sql.size(); ++i) {
        char c = i < sql.size() ? sql[i] : ' ';
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
            continue;
        }
        std::string lower = word;
        for (char& l : lower) l = char(std::tolower(static_cast<unsigned char>(l)));
        // For "value INTEGER CHECK(value > 0)" the inner parenthesis ends the word CHECK, which is
        // not in kColumnWords and is returned as written.
        if (!word.empty() && !(i <= close ? kColumnWords : kTableOptions).contains(lower)) return word;
        word.clear();
        // Quotes around a column's name are fine; anything else is no part
        // of the game's table.
        if (i == close || i == sql.size() || std::isspace(static_cast<unsigned char>(c)) ||
            (c != '\0' && std::strchr(",\"`[]", c)))
            continue;
        return std::string(1, c);
    }
    return "";
}
}  // namespace

// An empty odd text with exists set means a plain file, or a followed link to one. Without
// followLinks every symlink counts as odd.
StoreEntry inspectStoreEntry(const std::string& path, bool followLinks) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    // Absence is answered before ec is looked at, since a missing entry is a normal result here.
    if (status.type() == fs::file_type::not_found) return {};
    if (status.type() == fs::file_type::regular) return {true, ""};
    if (status.type() == fs::file_type::symlink && followLinks) return {true, oddLinkTarget(path)};
    if (ec) return {true, "an entry that cannot be inspected (" + ec.message() + ")"};
    return {true, kindOf(status.type())};
}

std::string freeAsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // Looks at the link itself, so a dangling symlink also counts as a taken name. With -1 and
        // -2 present the result ends in -3; renaming onto a taken name could replace an earlier
        // copy.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

bool renameEntry(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = ec.message();
    return !ec;
}

int StoreDatabase::open(const std::string& path) {
    close();
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error_ = sqlite3_errstr(rc);
        // SQLite can hand out a connection even when opening fails, and it still has to be closed.
        close();
    }
    return rc;
}

void StoreDatabase::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void StoreDatabase::setLockWait(int milliseconds) {
    lockWaitMs_ = milliseconds;
    // SQLite keeps this raw address, so the object must not move while the connection is open.
    sqlite3_busy_handler(db_, &StoreDatabase::onBusy, this);
}

// SQLite's own timeout, but counted: a wait is what a lock costs the frame.
int StoreDatabase::onBusy(void* self, int attempts) {
    auto* database = static_cast<StoreDatabase*>(self);
    // With no wait allowed the lock is refused at once and not counted in lockWaits_.
    if (database->lockWaitMs_ <= 0) return 0;
    auto now = std::chrono::steady_clock::now();
    // SQLite restarts attempts at 0 for each new lock conflict, which starts the clock. With a
    // limit of 10 it retries about every millisecond until 10 ms have passed, then returns 0 and
    // the statement gets SQLITE_BUSY.
    if (attempts == 0) {
        database->busySince_ = now;
        ++database->lockWaits_;
    }
    if (now - database->busySince_ >= std::chrono::milliseconds(database->lockWaitMs_)) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

int StoreDatabase::fail(int rc) {
    // Copied at once, because the next call on the connection may overwrite SQLite's message.
    if (rc != SQLITE_OK) error_ = sqlite3_errmsg(db_);
    return rc;
}

int StoreDatabase::run(const char* sql) {
    Statement s(db_, sql);
    if (s.prepared() != SQLITE_OK) return fail(s.prepared());
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    return fail(rc == SQLITE_DONE ? SQLITE_OK : rc);
}

int StoreDatabase::configure() {
    int rc = run("PRAGMA journal_mode=DELETE");
    // This setting belongs to the connection, not the file, so it is needed after every open.
    return rc == SQLITE_OK ? run("PRAGMA synchronous=FULL") : rc;
}

int StoreDatabase::checkIntegrity() {
    Statement s(db_, "PRAGMA quick_check");
    if (s.prepared() != SQLITE_OK) return fail(s.prepared());
    std::string problem;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        std::string row = s.text(0);
        if (row != "ok" && problem.empty()) problem = row;
    }
    if (rc != SQLITE_DONE) return fail(rc);
    if (problem.empty()) return SQLITE_OK;
    error_ = problem;
    return SQLITE_CORRUPT;
}

// A wrong shape is not an SQLite error: the result is still SQLITE_OK, so callers must test
// shapeProblem as well. No table at all is also OK, with hasTable false.
int StoreDatabase::checkShape(std::string& shapeProblem, bool& hasTable) {
    shapeProblem.clear();
    hasTable = false;
    // An index, a trigger or a constraint of someone else's would change
    // what a write does (a unique value, a row deleted behind our back, a
    // value refused).
    Statement objects(db_, "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'entries' COLLATE NOCASE");
    if (objects.prepared() != SQLITE_OK) return fail(objects.prepared());
    int rc;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        std::string type = objects.text(0), name = objects.text(1);
        // The sqlite_autoindex_ index is SQLite's own, made for the text primary key. A UNIQUE
        // constraint makes one too, but unexpectedWord() has caught that in the table's
        // definition.
        if (type == "table") {
            hasTable = true;
            if (std::string word = unexpectedWord(objects.text(2)); !word.empty() && shapeProblem.empty())
                shapeProblem = "its entries table has " + word + ", which the game does not use";
        } else if (type == "view") {
            shapeProblem = "entries is a view";
        } else if (!(type == "index" && name.starts_with("sqlite_autoindex_")) && shapeProblem.empty()) {
            shapeProblem = "entries has the " + type + " " + name;
        }
    }
    if (rc != SQLITE_DONE) return fail(rc);
    if (!hasTable || !shapeProblem.empty()) return SQLITE_OK;

    // Catches what the word check lets through, such as swapped columns or a missing primary key.
    // Fields 1, 2 and 5 are the name, the type and the key position.
    Statement columns(db_, "PRAGMA table_info(entries)");
    if (columns.prepared() != SQLITE_OK) return fail(columns.prepared());
    std::string found;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (!found.empty()) found += ", ";
        found += columns.text(1) + " " + columns.text(2);
        if (sqlite3_column_int(columns.get(), 5) != 0) found += " PRIMARY KEY";
    }
    if (rc != SQLITE_DONE) return fail(rc);
    if (strcasecmp(found.c_str(), kColumns) != 0) shapeProblem = "its entries table is (" + found + ")";
    return SQLITE_OK;
}

int StoreDatabase::createTable() { return run(kCreateTable); }

// Adds to values without clearing it, and leaves in place what was read before an error; salvaging
// a damaged file depends on that.
int StoreDatabase::readEntries(StoreValues& values) {
    auto rows = std::make_unique<Statement>(db_, "SELECT key, value FROM entries ORDER BY rowid");
    // A table without rowids has a unique key, so any order will do there.
    if (rows->prepared() != SQLITE_OK) rows = std::make_unique<Statement>(db_, "SELECT key, value FROM entries");
    if (rows->prepared() != SQLITE_OK) return fail(rows->prepared());
    int rc;
    while ((rc = sqlite3_step(rows->get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows->get(), 0) != SQLITE_TEXT) continue;
        std::string key = rows->text(0);
        int value = 0;
        if (intValue(*rows, 1, key, value)) {
            values[key] = value;
        } else {
            // The last row of a repeated key decides: 5 then 7 reads as 7, but 5 then text leaves
            // the key missing.
            values.erase(key);
        }
    }
    return fail(rc == SQLITE_DONE ? SQLITE_OK : rc);
}

int StoreDatabase::write(const StoreValues& values) {
    // Takes the write lock up front, so a lock held by another writer is met before any row is
    // written.
    int rc = run("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        Statement write(db_, kWriteValue);
        rc = write.prepared();
        for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
            sqlite3_bind_text(write.get(), 1, it->first.data(), int(it->first.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(write.get(), 2, it->second);
            rc = sqlite3_step(write.get());
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            sqlite3_reset(write.get());
        }
        if (rc == SQLITE_OK) rc = run("COMMIT");
    }
    if (rc == SQLITE_OK) return rc;
    fail(rc);
    // After some errors SQLite has already rolled back by itself. A refused COMMIT leaves the
    // transaction open, and the next BEGIN would fail without this rollback.
    if (!sqlite3_get_autocommit(db_)) {
        // A failing ROLLBACK would overwrite the message that explains the first error.
        std::string cause = error_;
        run("ROLLBACK");
        error_ = cause;
    }
    return rc;
}

}  // namespace engine
