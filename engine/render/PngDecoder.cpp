// PNG decoding in bounded time and memory. The header is checked before
// anything else is read and the pixel memory is claimed once, from the
// header's size; the chunks are then fed to libpng's progressive reader one
// block at a time, and reading stops with the chunk that holds the last row,
// so data a hostile file piles up after its rows is never inflated. Chunks that do
// not change the pixels (text, colour profiles, private data) are skipped
// unread.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <new>

#include "engine/render/PngCodec.h"

namespace engine {
namespace {

// A file a hostile party made can claim any size; nothing the game draws
// comes near these (the largest images, a background or the level map, are
// at most 768 x 1771).
constexpr std::uint32_t kMaxSide = 4096;
constexpr std::uint64_t kMaxPixels = 2048ull * 2048;
// Twice the largest image of kMaxPixels stored raw at 16 bits a channel.
constexpr std::uint64_t kMaxFileBytes = 64ull << 20;
// Palette and transparency tables hold at most 256 entries.
constexpr std::uint32_t kMaxTableChunk = 3 * 256;
constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kHeaderBytes = kSignatureBytes + 8 + 13 + 4;  // signature, IHDR chunk

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t premultiplied(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // (x + 127) / 255 rounds x / 255 to nearest: 255 is odd, so no ties.
    r = (r * a + 127) / 255;
    g = (g * a + 127) / 255;
    b = (b * a + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Where the bytes come from: memory or an open file.
class Source {
public:
    virtual ~Source() = default;
    // Exactly n bytes, or false at the end of the data or on an error.
    virtual bool read(std::uint8_t* to, std::size_t n) = 0;
    virtual bool skip(std::uint64_t n) = 0;
};

class MemorySource : public Source {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}
    bool read(std::uint8_t* to, std::size_t n) override {
        if (n > left_) return false;
        std::memcpy(to, data_, n);
        data_ += n;
        left_ -= n;
        return true;
    }
    bool skip(std::uint64_t n) override {
        if (n > left_) return false;
        data_ += n;
        left_ -= std::size_t(n);
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t left_;
};

class FileSource : public Source {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    bool read(std::uint8_t* to, std::size_t n) override {
        while (n > 0) {
            ssize_t got = ::read(fd_, to, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            to += got;
            n -= std::size_t(got);
        }
        return true;
    }
    bool skip(std::uint64_t n) override { return ::lseek(fd_, off_t(n), SEEK_CUR) >= 0; }

private:
    int fd_;
};

// What the libpng callbacks share with the reading loop. It lives outside
// the frame that calls setjmp, so nothing in it is lost by a longjmp.
struct Decoding {
    std::uint32_t width = 0, height = 0;
    // RGBA bytes, written straight into the image's pixel memory.
    std::uint8_t* rows = nullptr;
    bool interlaced = false;
    bool done = false;
    std::string error;
};

void onError(png_structp png, png_const_charp message) {
    auto* d = static_cast<Decoding*>(png_get_error_ptr(png));
    d->error = message ? message : "corrupt image";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onInfo(png_structp png, png_infop info) {
    auto* d = static_cast<Decoding*>(png_get_progressive_ptr(png));
    png_set_expand(png);  // palette, low-bit grey and transparency to 8-bit RGBA
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_image_width(png, info) != d->width || png_get_image_height(png, info) != d->height ||
        png_get_rowbytes(png, info) != std::size_t(d->width) * 4)
        png_error(png, "unexpected pixel layout");
    d->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
}

void onRow(png_structp png, png_bytep row, png_uint_32 number, int) {
    auto* d = static_cast<Decoding*>(png_get_progressive_ptr(png));
    if (row && number < d->height) png_progressive_combine_row(png, d->rows + std::size_t(number) * d->width * 4, row);
}

void onEnd(png_structp, png_infop) {}

// Whether the last row is in: libpng counts the rows of a plain image and
// moves past the seventh pass of an interlaced one.
bool rowsComplete(png_structp png, const Decoding& d) {
    return d.interlaced ? png_get_current_pass_number(png) >= 7 : png_get_current_row_number(png) >= d.height;
}

bool isChunk(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Feeds the chunks after the header until a chunk completes the rows; that
// chunk is fed to its end, so its checksum still counts. Only plain data
// lives in this frame: a libpng error jumps back to its caller.
bool feed(png_structp png, png_infop info, Source& source, const std::uint8_t* header, Decoding& d) {
    png_process_data(png, info, const_cast<png_bytep>(header), kHeaderBytes);
    std::uint8_t block[kBlock];
    for (;;) {
        if (rowsComplete(png, d)) return true;
        std::uint8_t chunk[8];
        if (!source.read(chunk, sizeof chunk)) {
            d.error = "truncated image data";
            return false;
        }
        std::uint32_t length = bigEndian32(chunk);
        const std::uint8_t* type = chunk + 4;
        if (length > 0x7fffffffu) {
            d.error = "chunk length out of range";
            return false;
        }
        bool idat = isChunk(type, "IDAT");
        bool needed = idat || isChunk(type, "PLTE") || isChunk(type, "tRNS") || isChunk(type, "IEND");
        // Ancillary chunks (lower-case first letter) never change the pixels.
        if (!needed && (type[0] & 0x20)) {
            if (!source.skip(std::uint64_t(length) + 4)) {
                d.error = "truncated image data";
                return false;
            }
            continue;
        }
        if (!idat && length > kMaxTableChunk) {
            d.error = "chunk too long";
            return false;
        }
        // libpng checks the chunk's order, contents and checksum.
        png_process_data(png, info, chunk, sizeof chunk);
        std::uint64_t left = std::uint64_t(length) + 4;
        while (left > 0) {
            std::size_t n = std::size_t(std::min<std::uint64_t>(left, kBlock));
            if (!source.read(block, n)) {
                d.error = "truncated image data";
                return false;
            }
            // Past the last row libpng inflates at most one row's worth more
            // (to see the stream end and check it), then only checksums.
            png_process_data(png, info, block, n);
            left -= n;
        }
        if (isChunk(type, "IEND")) {
            d.error = "not enough image data";
            return false;
        }
    }
}

bool runLibpng(Source& source, const std::uint8_t* header, Decoding& d) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
    if (!png) {
        d.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        d.error = "out of memory";
        return false;
    }
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_progressive_read_fn(png, &d, onInfo, onRow, onEnd);
        ok = feed(png, info, source, header, d);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

// The signature and the size in the header chunk, before anything else.
bool readHeader(Source& source, std::uint8_t* header, std::uint32_t& width, std::uint32_t& height,
                std::string& error) {
    if (!source.read(header, kHeaderBytes) || png_sig_cmp(header, 0, kSignatureBytes) != 0 ||
        bigEndian32(header + 8) != 13 || !isChunk(header + 12, "IHDR")) {
        error = "not a PNG image";
        return false;
    }
    width = bigEndian32(header + 16);
    height = bigEndian32(header + 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        std::uint64_t(width) * height > kMaxPixels) {
        error = "image size out of range";
        return false;
    }
    return true;
}

// Decodes into the memory `claim(count)` returns once the header's size is
// known, premultiplying in place; tells whether every pixel is opaque.
template <class Claim>
bool decodeInto(Source& source, Claim claim, std::uint32_t& width, std::uint32_t& height, bool& opaque,
                std::string& error) {
    std::uint8_t header[kHeaderBytes];
    Decoding d;
    if (!readHeader(source, header, d.width, d.height, error)) return false;
    const std::size_t count = std::size_t(d.width) * d.height;
    std::uint32_t* pixels = nullptr;
    try {
        pixels = claim(count);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return false;
    }
    d.rows = reinterpret_cast<std::uint8_t*>(pixels);
    if (!runLibpng(source, header, d)) {
        error = d.error;
        return false;
    }
    // In place: each pixel's four bytes become its premultiplied word.
    std::uint32_t alpha = 0xff;
    for (std::uint32_t* p = pixels; p != pixels + count; ++p) {
        const std::uint8_t* c = reinterpret_cast<const std::uint8_t*>(p);
        alpha &= c[3];
        *p = premultiplied(c[0], c[1], c[2], c[3]);
    }
    width = d.width;
    height = d.height;
    opaque = alpha == 0xff;
    return true;
}

bool decode(Source& source, DecodedImage& out, std::string& error) {
    std::vector<std::uint32_t> pixels;
    std::uint32_t width = 0, height = 0;
    bool opaque = false;
    auto claim = [&](std::size_t count) {
        pixels.resize(count);
        return pixels.data();
    };
    if (!decodeInto(source, claim, width, height, opaque, error)) return false;
    out.width = int(width);
    out.height = int(height);
    out.pixels = std::move(pixels);
    return true;
}

// Opens a regular file of a size an image can have, or says why not; `info`
// is what the opened file was found to be.
int openImageFile(const std::string& path, std::string& error, struct stat& info) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open";
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
    } else if (std::uint64_t(info.st_size) > kMaxFileBytes) {
        error = "file too large";
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

int openImageFile(const std::string& path, std::string& error) {
    struct stat info;
    return openImageFile(path, error, info);
}

}  // namespace

bool decodePngMemory(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error) {
    if (!data || size == 0) {
        error = "empty data";
        return false;
    }
    MemorySource source(data, size);
    return decode(source, out, error);
}

bool decodePngFile(const std::string& path, DecodedImage& out, std::string& error) {
    int fd = openImageFile(path, error);
    if (fd < 0) return false;
    FileSource source(fd);
    bool ok = decode(source, out, error);
    ::close(fd);
    return ok;
}

bool decodePngFile(const std::string& path, DecodedPixels& out, std::string& error) {
    int fd = openImageFile(path, error);
    if (fd < 0) return false;
    FileSource source(fd);
    PixelBuffer pixels;
    std::uint32_t width = 0, height = 0;
    auto claim = [&](std::size_t count) {
        pixels = PixelBuffer(count);
        return pixels.data();
    };
    bool ok = decodeInto(source, claim, width, height, out.opaque, error);
    ::close(fd);
    if (!ok) return false;
    out.width = int(width);
    out.height = int(height);
    out.pixels = std::move(pixels);
    return true;
}

bool readPngSize(const std::string& path, int& width, int& height, std::string& error) {
    struct stat opened;
    return readPngSize(path, width, height, error, opened);
}

bool readPngSize(const std::string& path, int& width, int& height, std::string& error, struct stat& opened) {
    int fd = openImageFile(path, error, opened);
    if (fd < 0) return false;
    FileSource source(fd);
    std::uint8_t header[kHeaderBytes];
    std::uint32_t w = 0, h = 0;
    bool ok = readHeader(source, header, w, h, error);
    ::close(fd);
    width = int(w);
    height = int(h);
    return ok;
}

}  // namespace engine
