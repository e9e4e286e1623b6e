#pragma once
// PNG reading and writing. Decoding gives premultiplied a8r8g8b8 pixels and
// never crashes on a truncated or hostile file: it reports an error instead.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// Decoders fill an Image.
using DecodedImage = Image;

// A file must be a regular file of at most 64 MiB, and an image at most
// 4096 pixels a side and 2048 x 2048 pixels in all; both are checked before
// the pixels are read.
bool decodePngFile(const std::string& path, DecodedImage& out, std::string& error);
bool decodePngMemory(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error);
// The same into fresh pixel memory that is written only by decoding, with
// whether every pixel is fully opaque.
struct DecodedPixels {
    int width = 0, height = 0;
    PixelBuffer pixels;
    bool opaque = false;
};
bool decodePngFile(const std::string& path, DecodedPixels& out, std::string& error);
// The size a file's header gives, under the same checks, reading nothing else.
bool readPngSize(const std::string& path, int& width, int& height, std::string& error);
// The same, with what the file read was found to be when it was opened.
bool readPngSize(const std::string& path, int& width, int& height, std::string& error, struct stat& opened);

// 8 bits per channel. With alpha the pixels are un-premultiplied into RGBA;
// without, the premultiplied colour is written as RGB, which is the picture
// composited over black.
bool encodePng(const Image& image, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace engine
