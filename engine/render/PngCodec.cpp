#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace {
std::uint8_t unpremultiplied(std::uint32_t c, std::uint32_t a) {
    if (a == 0) return 0;
    std::uint32_t v = (c * 255 + a / 2) / a;
    return std::uint8_t(v > 255 ? 255 : v);
}
}  // namespace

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
