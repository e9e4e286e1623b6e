#pragma once
// Persistent integers by key, on SQLite in the writable directory. Each
// flush is durable: a kill at any moment leaves the old or the new value.
// A missing database is logged and created; a corrupt one is logged, moved aside to
// "<path>.corrupt-<n>" and replaced by an empty one, so reads give their
// defaults. Used before open(), or when no file can be opened, values live
// in memory only.
#include <map>
#include <string>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& instance();
    // Opens (or re-opens) the store file; called at start-up and by tests.
    // Values set but not flushed before are dropped: the file is the truth.
    void open(const std::string& path);
    // Closes without flushing, as a killed process would.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    int getInteger(const std::string& key, int defaultValue = 0);
    void setInteger(const std::string& key, int value);
    // Writes every value set since the last flush, in one transaction. A
    // failed write is logged and its values stay pending for the next flush.
    void flush();
    const std::string& path() const { return path_; }
    ~KeyValueStore();

private:
    enum class OpenResult { Ready, Corrupt, Failed };
    OpenResult openDatabase();
    void moveAside();
    void warnIfNotOpen() const;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, int> pending_;
};

}  // namespace engine
