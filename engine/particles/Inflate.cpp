/*
 * Inflates in a loop into a vector that grows a chunk at a time, so memory follows the real output
 * and not the ceiling. The vector's size is the room available and a separate count tells how much
 * of it is filled; the vector is trimmed to that count on success.
 */
#include "engine/particles/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// 15 window bits, +32: accept a zlib or a gzip header.
constexpr int kAutoDetectWindow = 15 + 32;
constexpr std::size_t kChunk = 64 * 1024;

// The stream starts zeroed because zlib reads its allocator fields during setup. The open flag
// keeps the destructor from ending a stream that never started.
struct InflateStream {
    z_stream zs{};
    bool open = false;
    InflateStream() { open = inflateInit2(&zs, kAutoDetectWindow) == Z_OK; }
    ~InflateStream() {
        if (open) inflateEnd(&zs);
    }
};
}  // namespace

bool inflateCapped(const std::vector<std::uint8_t>& input, std::size_t maxOutput,
                   std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    // zlib counts input in uInt, which can be narrower than size_t; the cast further down would
    // otherwise cut the length silently.
    if (input.size() > std::numeric_limits<uInt>::max()) {
        error = "compressed data too large";
        return false;
    }
    InflateStream stream;
    if (!stream.open) {
        error = "inflate unavailable";
        return false;
    }
    z_stream& zs = stream.zs;
    zs.next_in = const_cast<Bytef*>(input.data());
    zs.avail_in = uInt(input.size());
    std::size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            // Room for one byte beyond the ceiling tells a stream that ends
            // exactly there from one that goes on.
            if (out.size() > maxOutput) {
                error = "inflated data exceeds " + std::to_string(maxOutput) + " bytes";
                return false;
            }
            // With a ceiling of 100000 the sizes run 65536, then 100001.
            out.resize(std::min(out.size() + kChunk, maxOutput + 1));
        }
        // Set anew each round, since the resize may have moved the buffer.
        zs.next_out = out.data() + produced;
        zs.avail_out = uInt(out.size() - produced);
        int status = inflate(&zs, Z_NO_FLUSH);
        produced = out.size() - zs.avail_out;
        if (status == Z_STREAM_END) break;
        if (status == Z_OK) continue;
        // There is always output room at this point, so no progress with no input left means the
        // data stops early.
        if (status == Z_BUF_ERROR && zs.avail_in == 0) {
            error = "compressed data truncated";
        } else {
            error = std::string("compressed data broken: ") + (zs.msg ? zs.msg : "inflate failed");
        }
        return false;
    }
    // Catches a stream that ends on the one extra byte: it leaves the loop before the test at the
    // top can run again.
    if (produced > maxOutput) {
        error = "inflated data exceeds " + std::to_string(maxOutput) + " bytes";
        return false;
    }
    out.resize(produced);
    return true;
}

}  // namespace engine
