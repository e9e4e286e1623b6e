/*
 * Answers size queries from a map keyed by path; a miss in remembered() leaves the outputs
 * untouched, and read() then fills the entry.
 */
#include "engine/render/PngSizeMemo.h"

#include "engine/render/PngCodec.h"

namespace engine {

PngSizeMemo::Identity PngSizeMemo::identity(const struct stat& info) {
    // Each time becomes one nanosecond count: 2 s and 5 ns give 2000000005.
    return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::uint64_t(info.st_size),
            std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            std::int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

bool PngSizeMemo::remembered(const std::string& path, int& width, int& height) {
    auto it = entries_.find(path);
    if (it == entries_.end()) return false;
    struct stat now;
    if (::stat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && identity(now) == it->second.identity) {
        width = it->second.width;
        height = it->second.height;
        return true;
    }
    entries_.erase(it);
    return false;
}

bool PngSizeMemo::read(const std::string& path, int& width, int& height, std::string& error) {
    struct stat opened;
    if (!readPngSize(path, width, height, error, opened)) return false;
    // The identity is that of the descriptor the header came from, so a file swapped in meanwhile
    // is compared with the one actually read.
    entries_[path] = Entry{identity(opened), width, height};
    return true;
}

}  // namespace engine
