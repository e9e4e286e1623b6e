/*
 * Unpacks an inline particle image in stages: base64 text to compressed bytes, those to an image
 * file, and that to pixels. Each stage runs only when the one before it succeeded, and the first
 * failure sets the error text and picks the result. The TIFF and size checks sit between inflating
 * and decoding, because the image header is readable only after the first and must be judged
 * before the second allocates.
 */
#include "engine/particles/EmbeddedImage.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/particles/Base64.h"
#include "engine/particles/Inflate.h"

namespace engine {
namespace {
// A particle image is a small sprite; anything near these limits is hostile.
constexpr std::size_t kMaxInflatedBytes = 16u * 1024 * 1024;
constexpr std::uint32_t kMaxSide = 2048;

bool startsWith(const std::vector<std::uint8_t>& bytes, const char* magic, std::size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

bool isTiff(const std::vector<std::uint8_t>& bytes) {
    // The length is passed because both magics hold a zero byte, where a C string comparison would
    // stop.
    return startsWith(bytes, "II*\0", 4) || startsWith(bytes, "MM\0*", 4);
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    // Each byte is widened before its shift, so a high first byte cannot run into an int's sign
    // bit. The bytes 00 00 08 00 give 2048, the largest side let through.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Reads the size from the header chunk before the decoder allocates for it.
bool sidesWithinLimit(const std::vector<std::uint8_t>& png) {
    constexpr std::size_t kWidthAt = 16, kHeightAt = 20;
    // Both sides end at byte 24, so anything shorter cannot be measured. Such data, or data
    // without IHDR in its place, passes here and is left for the PNG decoder to judge.
    if (png.size() < kHeightAt + 4 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return true;
    return bigEndian32(png.data() + kWidthAt) <= kMaxSide && bigEndian32(png.data() + kHeightAt) <= kMaxSide;
}
}  // namespace

EmbeddedImageResult decodeEmbeddedImage(std::string_view base64, DecodedImage& out, std::string& error) {
    std::vector<std::uint8_t> compressed;
    if (!decodeBase64(base64, compressed)) {
        error = "textureImageData is not base64";
        return EmbeddedImageResult::Corrupt;
    }
    std::vector<std::uint8_t> image;
    std::string why;
    if (!inflateCapped(compressed, kMaxInflatedBytes, image, why)) {
        error = "textureImageData: " + why;
        return EmbeddedImageResult::Corrupt;
    }
    if (isTiff(image)) {
        error = "textureImageData is a TIFF image, which is not supported";
        return EmbeddedImageResult::Unsupported;
    }
    if (!sidesWithinLimit(image)) {
        error = "textureImageData: image larger than " + std::to_string(kMaxSide) + " pixels a side";
        return EmbeddedImageResult::Corrupt;
    }
    if (!decodePngMemory(image.data(), image.size(), out, why)) {
        error = "textureImageData: " + why;
        return EmbeddedImageResult::Corrupt;
    }
    return EmbeddedImageResult::Decoded;
}

}  // namespace engine
