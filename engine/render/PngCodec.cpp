#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
// Refuses images whose pixel buffer would be absurd (hostile headers).
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

bool finish(png_image& image, DecodedImage& out, std::string& error) {
    if (PNG_IMAGE_FAILED(image)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || std::uint64_t(image.width) * image.height > kMaxPixels) {
        error = "image size out of range";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGRA;  // little-endian bytes of a8r8g8b8
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.resize(size_t(out.width) * out.height);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        std::uint32_t b = bytes[i * 4], g = bytes[i * 4 + 1], r = bytes[i * 4 + 2], a = bytes[i * 4 + 3];
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
        out.pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    png_image_free(&image);
    return true;
}
}  // namespace

bool decodePngMemory(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return finish(image, out, error);
}

bool decodePngFile(const std::string& path, DecodedImage& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePngMemory(data.data(), data.size(), out, error);
}

}  // namespace engine
