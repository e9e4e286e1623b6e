#include "engine/render/PngCodec.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <new>

#include "engine/render/BandWorkers.h"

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
// well. Bands of rows are compressed side by side on the render workers:
// each band ends its deflate blocks on a byte boundary (a sync flush), so
// the bands laid end to end are one zlib stream, a little larger than one
// compressed alone because no band looks back into the band before it.
constexpr int kCompressionLevel = 1;
constexpr std::uint8_t kUpFilter = 2;
constexpr int kRowsPerBand = 128;
// What PNG readers commonly refuse to read, so nothing wider is written.
constexpr int kMaxWidth = 1000000;
// IDAT chunks are cut to this size; a reader may hold one chunk at a time.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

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

struct Band {
    std::vector<std::uint8_t> deflated;
    uLong adler = 0;
    std::size_t rawBytes = 0;
};

// Filters and deflates rows [y0, y1). The first row's Up filter reads the
// row above, which belongs to the band before.
bool compressBand(const Image& image, bool withAlpha, int y0, int y1, bool last, Band& band) {
    const std::size_t rowBytes = std::size_t(image.width) * (withAlpha ? 4 : 3);
    std::vector<std::uint8_t> above(rowBytes, 0), row(rowBytes);
    std::vector<std::uint8_t> raw((rowBytes + 1) * std::size_t(y1 - y0));
    auto pixelsOf = [&](int y) { return &image.pixels[std::size_t(y) * std::size_t(image.width)]; };
    if (y0 > 0) packRow(pixelsOf(y0 - 1), image.width, withAlpha, above.data());
    std::uint8_t* out = raw.data();
    for (int y = y0; y < y1; ++y) {
        packRow(pixelsOf(y), image.width, withAlpha, row.data());
        *out++ = kUpFilter;
        for (std::size_t i = 0; i < rowBytes; ++i) *out++ = std::uint8_t(row[i] - above[i]);
        above.swap(row);
    }
    band.rawBytes = raw.size();
    band.adler = adler32(adler32(0, nullptr, 0), raw.data(), uInt(raw.size()));

    z_stream z{};
    if (deflateInit2(&z, kCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // A sync flush adds a few bytes past the bound of a finished stream.
    band.deflated.resize(deflateBound(&z, uLong(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = band.deflated.data();
    z.avail_out = uInt(band.deflated.size());
    const int done = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool ok = last ? done == Z_STREAM_END : done == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    band.deflated.resize(band.deflated.size() - z.avail_out);
    deflateEnd(&z);
    return ok;
}

void putUint32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size) {
    putUint32(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    putUint32(out, std::uint32_t(crc32(0, &out[start], uInt(out.size() - start))));
}

bool writePng(const Image& image, bool withAlpha, std::vector<std::uint8_t>& out) {
    const int bands = (image.height + kRowsPerBand - 1) / kRowsPerBand;
    std::vector<Band> band(static_cast<std::size_t>(bands));
    std::atomic<bool> failed{false};
    BandWorkers::shared().run(bands, [&](int k) {
        try {  // nothing may unwind out of a worker
            const int y0 = k * kRowsPerBand, y1 = std::min(image.height, y0 + kRowsPerBand);
            if (!compressBand(image, withAlpha, y0, y1, k == bands - 1, band[std::size_t(k)])) failed = true;
        } catch (...) {
            failed = true;
        }
    });
    if (failed) return false;

    // zlib's header for a 32 KiB window at the fastest level, the bands,
    // then the checksum of the whole filtered stream.
    std::vector<std::uint8_t> stream{0x78, 0x01};
    std::size_t size = 2 + 4;
    for (const Band& b : band) size += b.deflated.size();
    stream.reserve(size);
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& b : band) {
        stream.insert(stream.end(), b.deflated.begin(), b.deflated.end());
        adler = adler32_combine(adler, b.adler, z_off_t(b.rawBytes));
    }
    putUint32(stream, std::uint32_t(adler));

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.reserve(stream.size() + stream.size() / kChunkBytes * 12 + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    putUint32(header, std::uint32_t(image.width));
    putUint32(header, std::uint32_t(image.height));
    // 8 bits, RGB or RGBA, deflate, adaptive filtering, not interlaced.
    header.insert(header.end(), {8, std::uint8_t(withAlpha ? 6 : 2), 0, 0, 0});
    putChunk(out, "IHDR", header.data(), header.size());
    for (std::size_t at = 0; at < stream.size(); at += kChunkBytes)
        putChunk(out, "IDAT", &stream[at], std::min(kChunkBytes, stream.size() - at));
    putChunk(out, "IEND", nullptr, 0);
    return true;
}
}  // namespace

bool encodePng(const Image& image, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height)) {
        error = "no pixels to write";
        return false;
    }
    if (image.width > kMaxWidth || image.height > kMaxWidth) {
        error = "too large for a PNG reader";
        return false;
    }
    bool ok = false;
    try {
        ok = writePng(image, withAlpha, out);
    } catch (const std::bad_alloc&) {
    }
    if (!ok) {
        error = "cannot compress the picture";
        out.clear();
    }
    return ok;
}

}  // namespace engine
