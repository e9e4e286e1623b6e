#pragma once
// Pixels held in memory: premultiplied 32-bit ARGB in native byte order
// (pixman's a8r8g8b8), row 0 at the top.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t pixel(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

}  // namespace engine
