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
// Another process's lock never stalls a frame: a file locked at open is
// tried again every frame (poll()) and, once read, merged with what this run
// set meanwhile; values a lock refused are written again every quarter
// second of frames. A flush writes only the keys this run set, so two copies
// of the game on one file keep each other's values.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/StoreFile.h"

namespace engine {

class KeyValueStore {
public:
    // The value a key takes when the file, read late, holds `inFile` and
    // this run set `setThisRun` while it could not be read.
    using MergeRule = std::function<int(const std::string& key, int inFile, int setThisRun)>;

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

    // Without a rule, what this run set wins.
    void setMergeRule(MergeRule rule) { mergeRule_ = std::move(rule); }
    // Called once a file locked at open has been read and merged.
    void setOnLoad(std::function<void()> onLoad) { onLoad_ = std::move(onLoad); }
    // Once a frame, from the main loop, with the frame's seconds: never
    // waits for a lock.
    void poll(float dt);
    // True while a file locked at open is still waited for in the first
    // seconds of frames.
    bool loading() const;
    // What poll() would do, now and with a short wait for the lock: when
    // the game goes to the background.
    void retry();
    // At a normal exit: waits up to about two seconds for a lock before
    // giving up on the values still pending, with one log line.
    void flushBeforeExit();
    // How many times the store has waited for another's lock in this process.
    int lockWaits() const { return file_.lockWaits(); }

private:
    enum class Outcome { Ready, Misfit, Locked, Failed };
    enum class Report { Always, Quietly };
    Outcome load(int lockWaitMs);
    bool reload(int lockWaitMs);
    void mergePending();
    int write(int lockWaitMs, Report report);
    bool clearThePath();
    bool moveAside(std::string& target);
    Outcome openDatabase(StoreValues& found, int lockWaitMs);
    void carryOver(const StoreValues& salvaged);
    void warnIfNotOpen() const;

    std::string path_;
    StoreDatabase file_;
    // What the file holds: read whole at open, so no read ever waits on a lock.
    StoreValues saved_;
    StoreValues pending_;
    std::optional<std::chrono::steady_clock::time_point> lockRefusedAt_;
    bool lockReported_ = false;
    // Set while the file was locked at open and has not been read since.
    bool waitingForFile_ = false;
    bool waitOverReported_ = false;
    double waitedSeconds_ = 0, sinceRetry_ = 0;
    MergeRule mergeRule_;
    std::function<void()> onLoad_;
};

}  // namespace engine
