#pragma once
// The image a particle file may carry inline: base64 text of a gzip or zlib
// compressed image file.
#include <string>
#include <string_view>

#include "engine/render/PngCodec.h"

namespace engine {

enum class EmbeddedImageResult {
    Decoded,
    // Intact, but a format we do not draw (TIFF).
    Unsupported,
    // Not base64, not a compressed stream, too large, or not a valid PNG.
    Corrupt,
};

EmbeddedImageResult decodeEmbeddedImage(std::string_view base64, DecodedImage& out, std::string& error);

}  // namespace engine
