#include "engine/render/PictureFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/PngCodec.h"

namespace engine {
namespace {

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Makes the rename itself survive a crash; a failure here loses nothing.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Only a regular file or a symlink (which is replaced, not followed) may be
// renamed over: a device, FIFO or socket at the path stays as it is.
bool replaceable(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        logTagged("picture", "not written: %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return true;
    logTagged("picture", "not written: %s: not a regular file", path.c_str());
    return false;
}

// Removes the temporary files an earlier write left when it was killed:
// only names mkstemp gave beside this very picture, and only plain files
// untouched for a minute, since a second copy of the game on the same data
// directory may be writing one right now.
void removeLeftovers(const std::string& dir, const std::string& name) {
    constexpr time_t kLeftoverSeconds = 60;
    const time_t stale = ::time(nullptr) - kLeftoverSeconds;
    const std::string prefix = "." + name + ".tmp-";
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        std::string found = entry->d_name;
        if (found.size() != prefix.size() + 6 || !found.starts_with(prefix)) continue;
        if (!std::all_of(found.begin() + std::ptrdiff_t(prefix.size()), found.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        std::string path = dir + "/" + found;
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < stale &&
            ::unlink(path.c_str()) == 0)
            logTagged("picture", "removed %s, left by an earlier write", path.c_str());
    }
    ::closedir(listing);
}

}  // namespace

bool writePngFile(const Image& image, const std::string& path, bool withAlpha) {
    if (!replaceable(path)) return false;
    std::vector<std::uint8_t> png;
    std::string error;
    if (!encodePng(image, withAlpha, png, error)) {
        logTagged("picture", "not written: %s: %s", path.c_str(), error.c_str());
        return false;
    }
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        logTagged("picture", "not written: no file name in %s", path.c_str());
        return false;
    }
    removeLeftovers(dir, name);
    std::string temp = dir + "/." + name + ".tmp-XXXXXX";
    std::vector<char> templ(temp.begin(), temp.end());
    templ.push_back('\0');
    int fd = ::mkstemp(templ.data());
    if (fd < 0) {
        logTagged("picture", "not written: %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; a picture is meant to be read by others.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, png) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // Checked again just before the rename: the path may have changed while
    // the picture was being written.
    if (ok && !replaceable(path)) {
        ::unlink(templ.data());
        return false;
    }
    ok = ok && ::rename(templ.data(), path.c_str()) == 0;
    if (!ok) {
        int saved = errno;
        ::unlink(templ.data());
        logTagged("picture", "not written: %s: %s", path.c_str(), std::strerror(saved));
        return false;
    }
    syncDirectory(dir);
    return true;
}

bool savePicture(const Image& image, const std::string& path, bool withAlpha) {
    if (!writePngFile(image, path, withAlpha)) return false;
    trace("picture %s %dx%d", path.c_str(), image.width, image.height);
    return true;
}

}  // namespace engine
