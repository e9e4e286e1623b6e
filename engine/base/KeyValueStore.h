#pragma once
// Persistent integers by key, on SQLite in the writable directory. Each
// flush is durable, and traced "store flush" only once it is: a kill at any
// moment leaves the old or the new value.
// A missing database is logged and created. Whatever else at the path is no
// usable store (a damaged file, a table of another shape, a directory, a
// FIFO, a broken link) is logged, moved aside to "<path>.corrupt-<n>" and
// replaced by a fresh store holding the values still readable from it. A
// stored value that is no int reads as its default. Used before open(), or
// when no file can be opened, values live in memory only.
#include <chrono>
#include <optional>
#include <string>

#include "engine/base/StoreFile.h"

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& instance();
    // Opens (or re-opens) the store file; called at start-up and by tests.
    // Values set but not flushed before are dropped: the file is the truth.
    void open(const std::string& path);
    // Closes without flushing, as a killed process would.
    void close();
    bool isOpen() const { return file_.isOpen(); }
    int getInteger(const std::string& key, int defaultValue = 0);
    void setInteger(const std::string& key, int value);
    // Writes every value set since the last flush, in one transaction. A
    // failed write is logged and its values stay pending for the next flush;
    // so are they while another process holds the file's lock, which costs
    // a flush a few milliseconds at most.
    void flush();
    bool hasPending() const { return !pending_.empty(); }
    const std::string& path() const { return path_; }

private:
    enum class Outcome { Ready, Misfit, Locked, Failed };
    bool clearThePath();
    bool moveAside(std::string& target);
    Outcome openDatabase(StoreValues& found);
    void carryOver(const StoreValues& salvaged);
    void warnIfNotOpen() const;

    std::string path_;
    StoreDatabase file_;
    // What the file holds: read whole at open, so no read ever waits on a lock.
    StoreValues saved_;
    StoreValues pending_;
    std::optional<std::chrono::steady_clock::time_point> lockRefusedAt_;
    bool lockReported_ = false;
};

}  // namespace engine
