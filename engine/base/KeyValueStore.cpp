#include "engine/base/KeyValueStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {

namespace {
// Under a frame: another process's commit takes about this long, and a lock
// held for longer must not stall the game.
constexpr int kLockWaitMs = 10;
// Opening happens once, before the first frame, and a store that cannot be
// read then is given up for the run: it may wait a little longer.
constexpr int kOpenLockWaitMs = 100;
// After a refused lock, flushes try without waiting for this long, so that
// the first launch's eleven flushes cost one wait, not eleven.
constexpr auto kLockQuietSpell = std::chrono::seconds(1);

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
    path_ = path;
    Outcome outcome = Outcome::Failed;
    StoreValues salvaged;
    // SQLite would take "" for a private temporary file and lose everything.
    if (!path_.empty() && clearThePath()) outcome = openDatabase(salvaged);
    if (std::string target; outcome == Outcome::Misfit && moveAside(target)) {
        log("store: moved %s aside to %s and starts a fresh store", path_.c_str(), target.c_str());
        StoreValues nothing;
        outcome = openDatabase(nothing);
        if (outcome == Outcome::Ready) carryOver(salvaged);
    }
    if (outcome == Outcome::Locked)
        log("store: %s is locked by another process, values are kept in memory only", path_.c_str());
    else if (outcome != Outcome::Ready)
        log("store: %s unusable, values are kept in memory only", path_.c_str());
}

void KeyValueStore::close() {
    file_.close();
    saved_.clear();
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
KeyValueStore::Outcome KeyValueStore::openDatabase(StoreValues& found) {
    std::string dir = std::filesystem::path(path_).parent_path().string();
    if (!dir.empty()) FileUtils::ensureDirectory(dir);
    int rc = file_.open(path_);
    if (rc != SQLITE_OK) {
        log("store: cannot open %s: %s", path_.c_str(), file_.error().c_str());
        return Outcome::Failed;
    }
    file_.setLockWait(kOpenLockWaitMs);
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
        pending_ = salvaged;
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
    auto now = std::chrono::steady_clock::now();
    bool refusedLately = lockRefusedAt_ && now - *lockRefusedAt_ < kLockQuietSpell;
    file_.setLockWait(refusedLately ? 0 : kLockWaitMs);
    int rc = file_.write(pending_);
    if (rc == SQLITE_OK) {
        for (const auto& [key, value] : pending_) saved_[key] = value;
        pending_.clear();
        lockRefusedAt_.reset();
        lockReported_ = false;
        trace("store flush");
        return;
    }
    if (!isLocked(rc)) {
        log("store: flush to %s failed, values stay pending: %s", path_.c_str(), file_.error().c_str());
    } else {
        lockRefusedAt_ = now;
        if (!lockReported_)
            log("store: %s is locked by another process, values stay pending for a later flush", path_.c_str());
        lockReported_ = true;
    }
    trace("store flush failed");
}

}  // namespace engine
