/*
 * Turns asset and save-file names into full paths. Each lookup runs the name through isSafeName
 * and then joins it to the asset or writable directory. A refused name comes back as an empty
 * string, so callers must test for empty before using the result.
 */
#include "engine/base/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

std::string FileUtils::getWritablePath() const {
    // An explicitly set directory wins; otherwise the environment is read again on each call.
    if (!writableDir_.empty()) return writableDir_;
    // A relative XDG_DATA_HOME is invalid and must be ignored: it would put
    // the saved progress wherever the game happened to be started from.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return join(xdg, "care-game");
    if (const char* home = std::getenv("HOME"); home && *home) return join(join(home, ".local/share"), "care-game");
    return "data";
}

bool FileUtils::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Checks each part between slashes, so "a/../b" is refused while "a..b" passes. With "a/" the
    // last pass sees an empty part at start == size, which compare still accepts.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    // Leading slashes of the name are dropped, so "data/" and "/a" give "data/a".
    size_t skip = 0;
    while (skip < name.size() && name[skip] == '/') ++skip;
    // Appended in place: a temporary joined to a literal makes GCC's
    // optimiser warn about overlapping copies that cannot happen.
    if (d != "/") d += '/';
    d.append(name, skip);
    return d;
}

bool FileUtils::exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failed query into false instead of an exception.
    return fs::is_regular_file(path, ec);
}

bool FileUtils::ensureDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a directory that already exists, so the result is asked
    // for separately.
    return fs::is_directory(path, ec);
}

std::string FileUtils::assetPath(const std::string& name) const {
    std::string path = assetLocation(name);
    return !path.empty() && exists(path) ? path : std::string();
}

std::string FileUtils::assetLocation(const std::string& name) const {
    if (!isSafeName(name)) {
        logOnce("refused asset name outside the asset directory: " + name);
        return {};
    }
    return join(assetDir_, name);
}

std::string FileUtils::writableFile(const std::string& name) const {
    if (!isSafeName(name)) {
        logOnce("refused file name outside the writable directory: " + name);
        return {};
    }
    return join(getWritablePath(), name);
}

}  // namespace engine
