// Fuzz target: any bytes through the PNG decoder must give an image or an
// error, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DecodedImage image;
    std::string error;
    if (engine::decodePngMemory(data, size, image, error)) {
        // A decoded image is whole: one pixel per place, none over its alpha.
        if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) __builtin_trap();
        for (std::uint32_t p : image.pixels) {
            std::uint32_t a = p >> 24;
            if (((p >> 16) & 0xff) > a || ((p >> 8) & 0xff) > a || (p & 0xff) > a) __builtin_trap();
        }
    }
    return 0;
}
