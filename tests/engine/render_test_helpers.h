/*
 * Builds the inputs and checks that render tests share. Pixels are 32-bit values with alpha in the
 * top byte, then red, green and blue. Comparisons go through hex text or single channels, so a
 * failed check shows the pixel itself. Textures and PNG bytes are made through the engine's own
 * calls.
 */
#pragma once
// Pixel helpers shared by the render tests: fixture textures made in
// memory, pixels compared as readable hex, PNG fixtures written to disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"

namespace render_test {

// Components are not masked: one above 255 would spill into the channel to its left. Opaque red
// comes out as ffff0000.
constexpr std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}
constexpr std::uint32_t kBlack = argb(255, 0, 0, 0);
constexpr std::uint32_t kWhite = argb(255, 255, 255, 255);
constexpr std::uint32_t kRed = argb(255, 255, 0, 0);
constexpr std::uint32_t kGreen = argb(255, 0, 255, 0);
constexpr std::uint32_t kBlue = argb(255, 0, 0, 255);

inline std::string hex(std::uint32_t p) {
    char s[16];
    std::snprintf(s, sizeof s, "%08x", unsigned(p));
    return s;
}

inline int channelOf(std::uint32_t p, int shift) { return int((p >> shift) & 0xff); }

// Each channel within tol of the other pixel's.
inline ::testing::AssertionResult pixelNear(std::uint32_t actual, std::uint32_t expected, int tol) {
    for (int shift : {24, 16, 8, 0})
        if (std::abs(channelOf(actual, shift) - channelOf(expected, shift)) > tol)
            return ::testing::AssertionFailure() << hex(actual) << " is not within " << tol << " of " << hex(expected);
    return ::testing::AssertionSuccess();
}

#define EXPECT_PIXEL(actual, expected) EXPECT_EQ(render_test::hex(actual), render_test::hex(expected))

// The width is widened to size_t before the multiplication, so the pixel count is not computed in
// int.
inline engine::Texture* solidTexture(int w, int h, std::uint32_t pixel) {
    return engine::Texture::createWithPixels(w, h, std::vector<std::uint32_t>(std::size_t(w) * h, pixel));
}

// A failed encode is recorded without ending the test, and whatever bytes exist are still
// returned.
inline std::string pngBytes(const engine::Image& image, bool withAlpha = true) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::encodePng(image, withAlpha, bytes, error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace render_test
