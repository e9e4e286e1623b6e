#include "engine/base/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
// Under a frame: another process's commit takes about this long, and a lock
// held for longer must not stall the game.
constexpr int kLockWaitMs = 10;
// Opening happens once, before the first frame: it may wait a little longer.
constexpr int kOpenLockWaitMs = 100;
// After a refused lock, flushes try without waiting for this long, so that
// the first launch's eleven flushes cost one wait, not eleven.
constexpr auto kLockQuietSpell = std::chrono::seconds(1);
// A file locked at open is tried every frame for this many seconds of
// frames: the home screen comes first, so a lock of a few seconds costs
// the player nothing.
constexpr double kLaunchWaitSeconds = 5;
// How often, in seconds of frames, a lock that outlasts that, or one that
// refused a flush, is tried again; a try that finds it held costs
// microseconds.
constexpr double kRetrySeconds = 0.25;
// At a normal exit nothing else waits on the game.
constexpr int kExitLockWaitMs = 2000;

bool isLocked(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Damage in the file itself, as opposed to a file that cannot be reached
// (permissions, a full disk), which moving aside would not cure.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}
}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::open(const std::string& path) {
    close();
    pending_.clear();
    lockRefusedAt_.reset();
    lockReported_ = false;
    waitingForFile_ = false;
    waitOverReported_ = false;
    waitedSeconds_ = sinceRetry_ = 0;
    path_ = path;
    Outcome outcome = load(kOpenLockWaitMs);
    if (outcome == Outcome::Locked) {
        log("store: %s is locked by another process, values are kept in memory only until it can be read",
            path_.c_str());
        waitingForFile_ = true;
    } else if (outcome != Outcome::Ready) {
        log("store: %s unusable, values are kept in memory only", path_.c_str());
    }
}

KeyValueStore::Outcome KeyValueStore::load(int lockWaitMs) {
    Outcome outcome = Outcome::Failed;
    StoreValues salvaged;
    // SQLite would take "" for a private temporary file and lose everything.
    if (!path_.empty() && clearThePath()) outcome = openDatabase(salvaged, lockWaitMs);
    if (std::string target; outcome == Outcome::Misfit && moveAside(target)) {
        log("store: moved %s aside to %s and starts a fresh store", path_.c_str(), target.c_str());
        StoreValues nothing;
        outcome = openDatabase(nothing, lockWaitMs);
        if (outcome == Outcome::Ready) carryOver(salvaged);
    }
    return outcome;
}

// A file locked at open, tried again: once it reads, what this run set in
// the meantime is merged into it and written.
bool KeyValueStore::reload(int lockWaitMs) {
    if (!waitingForFile_) return false;
    Outcome outcome = load(lockWaitMs);
    if (outcome == Outcome::Locked) return false;
    waitingForFile_ = false;
    if (outcome != Outcome::Ready) {
        log("store: %s unusable, values are kept in memory only", path_.c_str());
        return false;
    }
    mergePending();
    log("store: %s can be read now, merged with what was set meanwhile (%zu values to write)", path_.c_str(),
        pending_.size());
    if (onLoad_) onLoad_();
    return true;
}

void KeyValueStore::mergePending() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        auto inFile = saved_.find(it->first);
        if (inFile != saved_.end()) {
            if (mergeRule_) it->second = mergeRule_(it->first, inFile->second, it->second);
            if (it->second == inFile->second) {
                it = pending_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void KeyValueStore::poll(float dt) {
    if (!waitingForFile_ && !(lockRefusedAt_ && !pending_.empty())) return;
    bool everyFrame = loading();
    if (waitingForFile_) waitedSeconds_ += dt;
    sinceRetry_ += dt;
    if (!everyFrame && sinceRetry_ < kRetrySeconds) return;
    sinceRetry_ = 0;
    if (waitingForFile_) {
        if (reload(0)) {
            if (!pending_.empty()) write(0, Report::Always);
        } else if (waitingForFile_ && !everyFrame && !waitOverReported_) {
            waitOverReported_ = true;
            log("store: %s is still locked, the game plays on in memory and keeps trying", path_.c_str());
        }
        return;
    }
    // A refusal already has its log line; only the values' arrival is news.
    if (file_.isOpen()) write(0, Report::Quietly);
}

bool KeyValueStore::loading() const { return waitingForFile_ && waitedSeconds_ < kLaunchWaitSeconds; }

void KeyValueStore::retry() {
    if (waitingForFile_ && !reload(kLockWaitMs)) return;
    if (!pending_.empty() && file_.isOpen()) write(kLockWaitMs, Report::Always);
}

void KeyValueStore::flushBeforeExit() {
    if (pending_.empty()) return;
    Clock::time_point start = Clock::now();
    if (waitingForFile_) reload(kExitLockWaitMs);
    if (pending_.empty()) return;
    if (file_.isOpen()) {
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (write(std::max(0, kExitLockWaitMs - int(spent)), Report::Quietly) == SQLITE_OK) return;
    }
    trace("store flush failed");
    log("store: gave up saving %zu values to %s at exit: %s", pending_.size(), path_.c_str(),
        file_.isOpen() ? file_.error().c_str() : "it could not be read");
}

void KeyValueStore::close() {
    file_.close();
    saved_.clear();
    waitingForFile_ = false;
}

// Leaves at the path a plain file or nothing, and beside it no odd journal:
// SQLite hands anything else to the system as if it were a file.
bool KeyValueStore::clearThePath() {
    StoreEntry entry = inspectStoreEntry(path_, true);
    // A first launch, or a file lost since the last one: either way the
    // game starts from its defaults, which is worth telling.
    if (!entry.exists) log("store: no %s yet, starting empty", path_.c_str());
    if (!entry.odd.empty()) {
        std::string target;
        if (!moveAside(target)) return false;
        log("store: found %s at %s, moved it aside to %s and starts a fresh store", entry.odd.c_str(), path_.c_str(),
            target.c_str());
    }
    for (const char* suffix : kStoreSideSuffixes) {
        std::string side = path_ + suffix;
        StoreEntry sideEntry = inspectStoreEntry(side, false);
        if (sideEntry.odd.empty()) continue;
        std::string target = freeAsideName(side), error;
        if (!renameEntry(side, target, error)) {
            log("store: cannot move %s aside: %s", side.c_str(), error.c_str());
            return false;
        }
        log("store: found %s at %s, moved it aside to %s", sideEntry.odd.c_str(), side.c_str(), target.c_str());
    }
    return true;
}

// Moves the entry at the path aside with its side files: a stale journal
// must go with the file it belongs to, or it would be rolled into the fresh one.
bool KeyValueStore::moveAside(std::string& target) {
    target = freeAsideName(path_);
    std::string error;
    if (!renameEntry(path_, target, error)) {
        log("store: cannot move %s aside: %s", path_.c_str(), error.c_str());
        return false;
    }
    for (const char* suffix : kStoreSideSuffixes) {
        std::string side = path_ + suffix;
        if (inspectStoreEntry(side, false).exists && !renameEntry(side, target + suffix, error))
            log("store: cannot move %s aside: %s", side.c_str(), error.c_str());
    }
    return true;
}

// Ready with saved_ filled, or Misfit (closed) with `found` holding what
// could still be read from the file.
KeyValueStore::Outcome KeyValueStore::openDatabase(StoreValues& found, int lockWaitMs) {
    std::string dir = std::filesystem::path(path_).parent_path().string();
    if (!dir.empty()) FileUtils::ensureDirectory(dir);
    int rc = file_.open(path_);
    if (rc != SQLITE_OK) {
        log("store: cannot open %s: %s", path_.c_str(), file_.error().c_str());
        return Outcome::Failed;
    }
    file_.setLockWait(lockWaitMs);
    std::string shapeProblem;
    bool hasTable = false, readAlready = false;
    rc = file_.configure();
    if (rc == SQLITE_OK) rc = file_.checkIntegrity();
    if (rc == SQLITE_OK) rc = file_.checkShape(shapeProblem, hasTable);
    if (rc == SQLITE_OK && shapeProblem.empty()) {
        readAlready = hasTable;
        rc = hasTable ? file_.readEntries(found) : file_.createTable();
    }
    if (rc == SQLITE_OK && shapeProblem.empty()) {
        saved_ = found;
        return Outcome::Ready;
    }

    Outcome outcome = !shapeProblem.empty() || isDamage(rc) ? Outcome::Misfit
                      : isLocked(rc)                        ? Outcome::Locked
                                                            : Outcome::Failed;
    if (outcome == Outcome::Misfit) {
        log("store: %s %s: %s", path_.c_str(), shapeProblem.empty() ? "is corrupt" : "is not the game's store",
            shapeProblem.empty() ? file_.error().c_str() : shapeProblem.c_str());
        // A bad page elsewhere, or the wrong shape, must not cost the
        // entries that still read.
        if (!readAlready) file_.readEntries(found);
    } else if (outcome == Outcome::Failed) {
        log("store: %s cannot be used: %s", path_.c_str(), file_.error().c_str());
    }
    file_.close();
    return outcome;
}

void KeyValueStore::carryOver(const StoreValues& salvaged) {
    if (salvaged.empty()) return;
    file_.setLockWait(kLockWaitMs);
    if (file_.write(salvaged) != SQLITE_OK) {
        log("store: cannot carry the old values into %s, they stay pending: %s", path_.c_str(), file_.error().c_str());
        // What this run set since stays the newer value.
        pending_.insert(salvaged.begin(), salvaged.end());
        return;
    }
    saved_ = salvaged;
    log("store: carried %zu values from the old file into the fresh store", salvaged.size());
}

void KeyValueStore::warnIfNotOpen() const {
    if (!file_.isOpen()) logOnce("store: no database open, values are kept in memory only");
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    warnIfNotOpen();
    auto it = saved_.find(key);
    return it != saved_.end() ? it->second : defaultValue;
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    trace("store set %s %d", key.c_str(), value);
    pending_[key] = value;
    warnIfNotOpen();
}

void KeyValueStore::flush() {
    warnIfNotOpen();
    if (pending_.empty()) {
        trace("store flush");
        return;
    }
    if (!file_.isOpen()) {
        trace("store flush failed");
        return;
    }
    bool refusedLately = lockRefusedAt_ && Clock::now() - *lockRefusedAt_ < kLockQuietSpell;
    write(refusedLately ? 0 : kLockWaitMs, Report::Always);
}

// Quietly: nothing is traced or logged unless the values arrive.
int KeyValueStore::write(int lockWaitMs, Report report) {
    file_.setLockWait(lockWaitMs);
    int rc = file_.write(pending_);
    if (rc == SQLITE_OK) {
        for (const auto& [key, value] : pending_) saved_[key] = value;
        pending_.clear();
        lockRefusedAt_.reset();
        lockReported_ = false;
        trace("store flush");
        return rc;
    }
    if (isLocked(rc)) {
        lockRefusedAt_ = Clock::now();
        if (!lockReported_ && report == Report::Always)
            log("store: %s is locked by another process, values stay pending for a later flush", path_.c_str());
        lockReported_ = lockReported_ || report == Report::Always;
    } else if (report == Report::Always) {
        log("store: flush to %s failed, values stay pending: %s", path_.c_str(), file_.error().c_str());
    }
    if (report == Report::Always) trace("store flush failed");
    return rc;
}

}  // namespace engine
