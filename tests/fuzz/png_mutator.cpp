// libFuzzer mutator for PNG: after the usual byte mutation, every whole
// chunk gets its CRC recomputed. Otherwise nearly every mutant dies at the
// first checksum and the decoder's deeper paths are never reached.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int /*seed*/) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    std::size_t at = 8;  // past the signature
    while (at + 12 <= size) {
        std::uint32_t length = bigEndian(data + at);
        if (length > size - at - 12) break;
        std::uint32_t crc = std::uint32_t(crc32(0, data + at + 4, uInt(length + 4)));
        std::uint8_t* out = data + at + 8 + length;
        out[0] = std::uint8_t(crc >> 24), out[1] = std::uint8_t(crc >> 16), out[2] = std::uint8_t(crc >> 8),
        out[3] = std::uint8_t(crc);
        at += 12 + length;
    }
    return size;
}
