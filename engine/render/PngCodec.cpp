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

// A picture is written while the game waits, so speed comes before size.
// The Up filter (each row as its difference from the one above) turns flat
// art and smooth shading into runs of zeros that zlib's fastest level packs
// well: a busy full-screen frame comes out about five times faster than at
// libpng's defaults, in a file about a third larger.
constexpr int kCompressionLevel = 1;
constexpr int kRowFilter = PNG_FILTER_UP;

struct EncodeSink {
    std::vector<std::uint8_t>* out;
    char message[128];
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<EncodeSink*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (...) {  // nothing may unwind through libpng
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

[[noreturn]] void keepMessage(png_structp png, png_const_charp message) {
    auto* sink = static_cast<EncodeSink*>(png_get_error_ptr(png));
    std::strncpy(sink->message, message, sizeof sink->message - 1);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// One row of 8-bit channels: with alpha un-premultiplied RGBA, without the
// premultiplied colour as RGB.
void packRow(const std::uint32_t* pixels, int width, bool withAlpha, std::uint8_t* p) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t px = pixels[x];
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
}

// Row by row through one small buffer: no copy of the whole picture.
void writePixels(png_structp png, const Image& image, bool withAlpha, std::uint8_t* row) {
    for (int y = 0; y < image.height; ++y) {
        packRow(&image.pixels[std::size_t(y) * std::size_t(image.width)], image.width, withAlpha, row);
        png_write_row(png, row);
    }
}

// libpng reports failure by a long jump back here, so nothing in this frame
// has a destructor.
bool writePng(png_structp png, png_infop info, const Image& image, bool withAlpha, std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kRowFilter);
    png_write_info(png, info);
    writePixels(png, image, withAlpha, row);
    png_write_end(png, info);
    return true;
}
}  // namespace

bool encodePng(const Image& image, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) {
        error = "no pixels to write";
        return false;
    }
    const std::size_t rowBytes = std::size_t(image.width) * (withAlpha ? 4 : 3);
    std::vector<std::uint8_t> row(rowBytes);
    out.clear();
    // Growing from empty would copy a large file several times over.
    out.reserve(rowBytes * std::size_t(image.height) / 4);
    EncodeSink sink{&out, "cannot write PNG"};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, keepMessage, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info) png_set_write_fn(png, &sink, appendBytes, flushNothing);
    bool ok = info && writePng(png, info, image, withAlpha, row.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        error = sink.message;
        out.clear();
    }
    return ok;
}

}  // namespace engine
