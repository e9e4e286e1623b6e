#pragma once
// PNG reading and writing. Decoding gives premultiplied a8r8g8b8 pixels and
// never crashes on a truncated or hostile file: it reports an error instead.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // premultiplied, row 0 at the top
};

bool decodePngFile(const std::string& path, DecodedImage& out, std::string& error);
bool decodePngMemory(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error);

}  // namespace engine
