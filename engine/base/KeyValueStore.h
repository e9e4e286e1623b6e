#pragma once
// Persistent integers by key, on SQLite in the writable directory. Each
// flush is durable: a kill at any moment leaves the old or the new value.
// A missing or corrupt database is logged, moved aside and replaced by an
// empty one; reads then give their defaults.
#include <map>
#include <string>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& instance();
    // Opens (or re-opens) the store file; called at start-up and by tests.
    void open(const std::string& path);
    void close();
    int getInteger(const std::string& key, int defaultValue = 0);
    void setInteger(const std::string& key, int value);
    // Writes every value set since the last flush.
    void flush();
    const std::string& path() const { return path_; }
    ~KeyValueStore();

private:
    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, int> pending_;
};

}  // namespace engine
