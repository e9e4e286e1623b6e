// Hostile asset files in bounded time and memory: each is loaded through the
// real loader, and the case fails when it takes over a second or the
// process's resident memory grows past the case's bound. Large fixtures are
// made here, sparse or as repeated compressed blocks, never committed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/MixerAudio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr std::size_t kMiB = 1u << 20;

// ---------------------------------------------------------------- measuring

std::size_t statusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::strtoull(line.c_str() + std::strlen(key), nullptr, 10);
    return 0;
}

struct Cost {
    double seconds = 0;
    std::size_t grownBytes = 0;
};

// The peak resident memory is reset first where the kernel allows it, so
// the peak after is this call's own.
Cost measure(const std::function<void()>& work) {
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    std::size_t before = statusKiB("VmRSS:");
    auto start = std::chrono::steady_clock::now();
    work();
    Cost cost;
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::size_t peak = statusKiB("VmHWM:");
    cost.grownBytes = peak > before ? (peak - before) * 1024 : 0;
    return cost;
}

// ---------------------------------------------------------------- fixtures

std::string bigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string chunk(const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian(std::uint32_t(data.size())) + body + bigEndian(std::uint32_t(crc));
}

// An RGBA image's signature and header chunk.
std::string pngHead(std::uint32_t width, std::uint32_t height) {
    std::string ihdr = bigEndian(width) + bigEndian(height) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
}

// A zlib stream of `total` zero bytes, made in a blink whatever its size:
// after a full flush the compressor starts afresh, so every whole MiB of
// zeros compresses to the same bytes, which are repeated.
std::string zeroStream(std::uint64_t total) {
    z_stream z{};
    deflateInit(&z, 9);
    std::string zeros(kMiB, '\0'), out, repeated;
    auto run = [&](std::size_t n, int flush) {
        std::string produced;
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = uInt(n);
        char buffer[1 << 16];
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            produced.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
        return produced;
    };
    std::uint64_t blocks = total / kMiB;
    if (blocks > 0) out = run(kMiB, Z_FULL_FLUSH);
    if (blocks > 1) repeated = run(kMiB, Z_FULL_FLUSH);
    for (std::uint64_t i = 1; i < blocks; ++i) out += repeated;
    out += run(std::size_t(total % kMiB), Z_FINISH);
    deflateEnd(&z);
    // The checksum of zeros: a stays 1, b counts the bytes.
    std::uint32_t adler = std::uint32_t((total % 65521) << 16 | 1);
    out.replace(out.size() - 4, 4, bigEndian(adler));
    return out;
}

// An RGBA image of clear pixels; `inflated` raw bytes of data (rows and
// whatever follows them).
std::string clearPng(std::uint32_t width, std::uint32_t height, std::uint64_t inflated = 0) {
    std::uint64_t rows = std::uint64_t(height) * (1 + std::uint64_t(width) * 4);
    return pngHead(width, height) + chunk("IDAT", zeroStream(std::max(rows, inflated))) + chunk("IEND", "");
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes, then a hole of `holeBytes` the file system keeps without storing.
void writeSparse(const std::string& path, const std::string& bytes, std::uint64_t holeBytes,
                 const std::string& after = {}) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ASSERT_GE(::lseek(fd, off_t(holeBytes), SEEK_CUR), 0);
    if (!after.empty()) {
        ASSERT_EQ(::write(fd, after.data(), after.size()), ssize_t(after.size()));
    }
    ASSERT_EQ(::ftruncate(fd, off_t(bytes.size() + holeBytes + after.size())), 0);
    ::close(fd);
}

// A mono 8-bit WAV at a low rate: small on disk, huge once decoded to the
// mixer's 44.1 kHz stereo.
std::string longWav(int seconds) {
    const std::uint32_t rate = 2000, bytes = rate * std::uint32_t(seconds);
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(char(v >> (8 * i)));
        return s;
    };
    return "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(rate, 4) +
           le(1, 2) + le(8, 2) + "data" + le(bytes, 4) + std::string(bytes, char(0x80));
}

// ---------------------------------------------------------------- the table

class HostileAssetsTest : public testing_support::EngineTest {
protected:
    std::string path(const std::string& name) const { return FileUtils::join(tempDir(), name); }
};

TEST_F(HostileAssetsTest, ImagesLoadOrFailWithinTimeAndMemory) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        // What the log says; empty when the image must load as it is.
        const char* problem;
        int width, height;
        std::size_t maxGrowth;
    } cases[] = {
        {"a 512 MiB file", [](const std::string& p) { writeSparse(p, pngHead(16, 16), 512 * kMiB); },
         "file too large", 0, 0, 4 * kMiB},
        {"1 x 1 with data inflating to 1 GiB",
         [](const std::string& p) { writeBytes(p, clearPng(1, 1, std::uint64_t(1) << 30)); }, "", 1, 1, 4 * kMiB},
        {"4096 x 4096, 64 MiB decoded", [](const std::string& p) { writeBytes(p, clearPng(4096, 4096)); },
         "image size out of range", 0, 0, 4 * kMiB},
        {"a 40 MiB comment before the pixels",
         [](const std::string& p) {
             std::string head = pngHead(16, 16) + bigEndian(40 * kMiB) + "tEXt";
             std::string rest = "crc!" + chunk("IDAT", zeroStream(16 * 65)) + chunk("IEND", "");
             writeSparse(p, head, 40 * kMiB, rest);
         },
         "", 16, 16, 4 * kMiB},
        // The largest accepted: its pixels and little more.
        {"2048 x 2048", [](const std::string& p) { writeBytes(p, clearPng(2048, 2048)); }, "", 2048, 2048,
         24 * kMiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextureCache::instance().removeAll();
        c.make(path("hostile.png"));
        LogCapture log;
        Texture* texture = nullptr;
        Cost cost = measure([&] { texture = TextureCache::instance().get("hostile.png"); });
        EXPECT_LT(cost.seconds, 1.0);
        EXPECT_LE(cost.grownBytes, c.maxGrowth);
        ASSERT_NE(texture, nullptr);
        if (*c.problem) {
            EXPECT_TRUE(texture->isPlaceholder());
            EXPECT_EQ(log.count(c.problem), 1) << testing::PrintToString(log.lines());
        } else {
            EXPECT_FALSE(texture->isPlaceholder()) << testing::PrintToString(log.lines());
            EXPECT_EQ(texture->width(), c.width);
            EXPECT_EQ(texture->height(), c.height);
        }
        TextureCache::instance().removeAll();
    }
}

TEST_F(HostileAssetsTest, AnEffectTooLongIsRefusedWithoutDecodingIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<MixerAudio> mixer = MixerAudio::open();
    if (!mixer) GTEST_SKIP() << "the dummy audio driver cannot be opened here";
    writeBytes(path("twenty_minutes.wav"), longWav(20 * 60));  // 212 MB decoded
    writeBytes(path("half_a_minute.wav"), longWav(30));
    LogCapture log;
    unsigned id = 0;
    Cost cost = measure([&] { id = mixer->playEffect("twenty_minutes.wav", false, 1, 0, 1); });
    EXPECT_LT(cost.seconds, 1.0);
    EXPECT_LE(cost.grownBytes, 8 * kMiB);
    EXPECT_FALSE(mixer->isPlaying(id));
    EXPECT_EQ(log.count("audio: cannot load sound twenty_minutes.wav: longer than 60 s"), 1);
    mixer->playEffect("twenty_minutes.wav", false, 1, 0, 1);
    EXPECT_EQ(log.count("twenty_minutes.wav"), 1) << "logged once, then silent";

    unsigned shortId = mixer->playEffect("half_a_minute.wav", false, 1, 0, 1);
    EXPECT_TRUE(mixer->isPlaying(shortId)) << testing::PrintToString(log.lines());
}

// Loading stays within the budget: textures only the cache holds make way,
// held ones never do, and an image that still does not fit is a placeholder.
TEST_F(HostileAssetsTest, TexturesLoadWithinTheBudget) {
    TextureCache& cache = TextureCache::instance();
    struct Restore {
        ~Restore() { TextureCache::instance().setBudget(TextureCache::kDefaultBudget); }
    } restore;
    for (const char* name : {"a.png", "b.png", "c.png"}) writeBytes(path(name), clearPng(256, 256));  // 256 KiB each
    cache.setBudget(Texture::liveBytes() + 600 * 1024);
    LogCapture log;
    Ref<Sprite> held(Sprite::create("a.png"));
    EXPECT_FALSE(cache.get("b.png")->isPlaceholder());
    frames(1);  // what was made this frame is released to its holders
    // c does not fit beside a and b: b, held by nothing, makes way.
    EXPECT_FALSE(cache.get("c.png")->isPlaceholder());
    EXPECT_EQ(cache.find("b.png"), nullptr);
    EXPECT_NE(cache.find("a.png"), nullptr);
    // Now a and c are both held: b cannot come back.
    Ref<Texture> keep(cache.get("c.png"));
    EXPECT_TRUE(cache.get("b.png")->isPlaceholder());
    EXPECT_EQ(log.count("b.png (over the texture budget"), 1) << testing::PrintToString(log.lines());
}

}  // namespace
