#pragma once
// Store files as another program sees them: SQL run on the file, what it
// holds, and a lock held from a second connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/base/StoreFile.h"

namespace testing_support {

inline void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << error << ": " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// What the file holds, read without the store's own code.
inline engine::StoreValues readStoreFile(const std::string& path) {
    engine::StoreValues values;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW)
        values[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int(s, 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return values;
}

// The three locks another program can hold on the file: SHARED (reading),
// RESERVED (about to write) and EXCLUSIVE (writing, no one may read).
enum class LockKind { Read, Write, Exclusive };

inline const char* lockName(LockKind kind) {
    return kind == LockKind::Read ? "Read" : kind == LockKind::Write ? "Write" : "Exclusive";
}

inline void PrintTo(LockKind kind, std::ostream* os) { *os << lockName(kind); }

// A lock on the store's file from a second connection, held until release().
class HeldLock {
public:
    HeldLock(const std::string& path, LockKind kind) {
        sqlite3_open(path.c_str(), &db_);
        const char* sql = kind == LockKind::Read    ? "BEGIN; SELECT count(*) FROM sqlite_master"
                          : kind == LockKind::Write ? "BEGIN IMMEDIATE"
                                                    : "BEGIN EXCLUSIVE";
        held_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldLock() {
        release();
        sqlite3_close(db_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool held() const { return held_; }
    void release() {
        if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace testing_support
