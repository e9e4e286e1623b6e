#pragma once
// Image sizes already read from their headers this run. A scene change asks
// for the same files again (a restart asks for every one), and one stat of a
// file that is still the same file is cheaper than opening it and reading its
// header once more.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class PngSizeMemo {
public:
    // The remembered size of a file whose identity (device, inode, length,
    // change times) is what it was when its header was read, at the cost of
    // one stat; false when there is none (the file is then read with read()).
    bool remembered(const std::string& path, int& width, int& height);
    // As readPngSize, remembering a good header: a refused file is read,
    // and refused, anew.
    bool read(const std::string& path, int& width, int& height, std::string& error);

private:
    struct Identity {
        std::uint64_t device = 0, inode = 0, length = 0;
        std::int64_t modified = 0, changed = 0;  // nanoseconds
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        Identity identity;
        int width = 0, height = 0;
    };
    static Identity identity(const struct stat& info);
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
