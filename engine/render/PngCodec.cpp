#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
// Hostile headers claim absurd sizes; nothing the game draws comes near these.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 4096ull * 4096;

std::uint32_t premultiplied(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // (x + 127) / 255 rounds x / 255 to nearest: 255 is odd, so no ties.
    r = (r * a + 127) / 255;
    g = (g * a + 127) / 255;
    b = (b * a + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint8_t unpremultiplied(std::uint32_t c, std::uint32_t a) {
    if (a == 0) return 0;
    std::uint32_t v = (c * 255 + a / 2) / a;
    return std::uint8_t(v > 255 ? 255 : v);
}

bool finish(png_image& image, DecodedImage& out, std::string& error) {
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        std::uint64_t(image.width) * image.height > kMaxPixels) {
        error = "image size out of range";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint8_t* p = &bytes[i * 4];
        out.pixels[i] = premultiplied(p[0], p[1], p[2], p[3]);
    }
    png_image_free(&image);
    return true;
}
}  // namespace

bool decodePngMemory(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!data || size == 0) {
        error = "empty data";
        return false;
    }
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

bool encodePng(const Image& image, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) {
        error = "no pixels to write";
        return false;
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> bytes(image.pixels.size() * std::size_t(channels));
    std::uint8_t* p = bytes.data();
    for (std::uint32_t px : image.pixels) {
        std::uint32_t a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        if (withAlpha) {
            *p++ = unpremultiplied(r, a);
            *p++ = unpremultiplied(g, a);
            *p++ = unpremultiplied(b, a);
            *p++ = std::uint8_t(a);
        } else {
            *p++ = std::uint8_t(r);
            *p++ = std::uint8_t(g);
            *p++ = std::uint8_t(b);
        }
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, bytes.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, bytes.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    out.resize(size);
    png_image_free(&png);
    return true;
}

}  // namespace engine
