// Images on disk: the PNG codec, atomic picture files, the texture cache's
// placeholder and purge, and saving the window's frame.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/base/Trace.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render_test_helpers.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace render_test;
namespace fs = std::filesystem;

namespace {

// The helpers pass bytes and file names around: sample() gives the input, decode() adapts a
// std::string to the pointer and length the codec takes, and leftovers() shows whether a save left
// a temporary file behind.
class RenderImageTest : public testing_support::EngineTest {
protected:
    // Premultiplied pixels of every kind: opaque, translucent, nearly clear, clear.
    static Image sample() {
        // No colour channel exceeds its pixel's alpha, as premultiplied colour requires, and the
        // exact comparisons after a round trip rely on it. PNG stores straight colour, so 100 at
        // alpha 128 is written as 199 and comes back as 199 * 128 / 255, which rounds to 100
        // again.
        return {4, 2,
                {kRed, argb(255, 10, 20, 30), argb(128, 100, 0, 128), argb(1, 1, 0, 0), 0, argb(77, 77, 3, 40),
                 kWhite, argb(200, 0, 199, 1)}};
    }
    static bool decode(const std::string& bytes, Image& out, std::string& error) {
        return decodePngMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out, error);
    }
    // Only the top level of the temporary directory is scanned, so a left-over inside a
    // subdirectory would not be listed.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(tempDir()))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(e.path());
        return names;
    }
};

TEST_F(RenderImageTest, PngRoundTripKeepsRgbaAndWritesRgbOverBlack) {
    Image in = sample(), out;
    std::string error;
    ASSERT_TRUE(decode(pngBytes(in, true), out, error)) << error;
    ASSERT_EQ(out.width, 4);
    ASSERT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, in.pixels);

    ASSERT_TRUE(decode(pngBytes(in, false), out, error)) << error;
    // Premultiplied colour over black is the colour itself, so dropping alpha changes nothing but
    // the alpha byte: argb(128, 100, 0, 128) comes back as argb(255, 100, 0, 128), and the clear
    // pixel as opaque black.
    for (size_t i = 0; i < in.pixels.size(); ++i) EXPECT_PIXEL(out.pixels[i], in.pixels[i] | 0xff000000u);
}

// A frame of what pictures hold, at an odd size: flat areas, ramps across
// and down, noise, and translucent pixels of every alpha.
Image busyFrame(int w = 301, int h = 203) {
    Image img{w, h, std::vector<std::uint32_t>(std::size_t(w) * h)};
    // The seed is fixed, so every call with the same size builds the same pixels and a failure can
    // be repeated.
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            if (x < 100)
                p = y < 100 ? kRed : argb(255, 30, 140, 90);
            else if (x < 200)
                p = argb(255, std::uint32_t(x), std::uint32_t(y), std::uint32_t(x + y) & 0xff);
            else if (y < 100)
                p = std::uint32_t(rng()) | 0xff000000u;
            else {
                // Drawing c from 0 to a keeps the pixel premultiplied, since c, a - c and c / 2
                // are then all at most a: a = 200 and c = 150 give 150, 50 and 75. With a = 0 the
                // colour is zero too.
                std::uint32_t a = std::uint32_t(rng()) & 0xff, c = a ? std::uint32_t(rng()) % (a + 1) : 0;
                p = argb(a, c, a - c, c / 2);
            }
            img.pixels[std::size_t(y) * w + x] = p;
        }
    return img;
}

// The small frame is two bands of rows; the large one many, and noisy
// enough to need more than one data chunk.
TEST_F(RenderImageTest, WrittenPictureIsAnEightBitPngOfExactlyTheFrame) {
    for (const auto& [frame, withAlpha] : {std::pair{busyFrame(), false}, std::pair{busyFrame(), true},
                                           std::pair{busyFrame(700, 900), false}}) {
        SCOPED_TRACE(testing::Message() << (withAlpha ? "RGBA " : "RGB ") << frame.width << "x" << frame.height);
        // The three cases share one path, so the second and third writes also have to replace a
        // finished picture.
        const std::string path = tempDir() + "/frame.png";
        ASSERT_TRUE(writePngFile(frame, path, withAlpha));
        const std::string bytes = readFile(path);
        // 33 bytes are the signature (8) and the whole IHDR chunk: length (4), type (4), data (13)
        // and checksum (4). Past this check the fixed offsets below are in range; the data starts
        // at 16 with width and height, which puts the bit depth at 24.
        ASSERT_GT(bytes.size(), 33u);
        EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(int(bytes[24]), 8);                  // bits per channel
        EXPECT_EQ(int(bytes[25]), withAlpha ? 6 : 2);  // RGBA or RGB
        EXPECT_EQ(int(bytes[28]), 0);                  // not interlaced
        int chunks = 0;
        for (size_t at = bytes.find("IDAT"); at != std::string::npos; at = bytes.find("IDAT", at + 4)) ++chunks;
        // This checks both directions: the frames 203 rows high must not be split, and the one 900
        // rows high must be.
        EXPECT_EQ(chunks > 1, frame.height > 203) << chunks << " data chunks";
        Image back;
        std::string error;
        ASSERT_TRUE(decodePngFile(path, back, error)) << error;
        ASSERT_EQ(back.width, frame.width);
        ASSERT_EQ(back.height, frame.height);
        size_t wrong = 0;
        for (size_t i = 0; i < frame.pixels.size(); ++i) {
            std::uint32_t expected = withAlpha ? frame.pixels[i] : frame.pixels[i] | 0xff000000u;
            // The counter moves only on a mismatch, so the first three bad pixels are printed
            // while the total still covers the whole frame.
            if (back.pixels[i] != expected && wrong++ < 3)
                ADD_FAILURE() << "pixel " << i << ": " << hex(back.pixels[i]) << " != " << hex(expected);
        }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST_F(RenderImageTest, BrokenPngDataIsAnErrorNotACrash) {
    const std::string good = pngBytes(sample());
    std::string huge = good;
    // Byte 16 is the high byte of the big-endian width, so 00 00 00 04 becomes 7f 00 00 04, which
    // is 2,130,706,436.
    huge[16] = '\x7f';  // width field: two billion columns
    std::string crc = good;
    // XOR with a non-zero value changes the byte whatever it held, so the damage does not depend
    // on what the encoder wrote there.
    crc[good.size() / 2] ^= 0x55;
    // The cuts fall at different depths: 20 bytes end right after the width field, and dropping
    // the last 20 takes the 12-byte IEND chunk and eight bytes before it.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a png", "hello, world, this is not an image at all"},
        {"signature only", good.substr(0, 8)},
        {"truncated header", good.substr(0, 20)},
        {"truncated data", good.substr(0, good.size() - 20)},
        {"absurd size", huge},
        {"damaged data", crc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Image and message are new for each case, so an error text cannot carry over from the
        // case before.
        Image out;
        std::string error;
        EXPECT_FALSE(decode(c.bytes, out, error));
        EXPECT_FALSE(error.empty());
    }
    Image none;
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(encodePng(none, false, bytes, error));
    // Wider than PNG readers take: an error, with no bytes.
    Image wide{1000001, 1, std::vector<std::uint32_t>(1000001, kRed)};
    // The failure just above may have left a message, which would satisfy the check below without
    // the wide image having set one.
    error.clear();
    EXPECT_FALSE(encodePng(wide, false, bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(bytes.empty());
}

TEST_F(RenderImageTest, PictureReplacesTheFileAndASymlinkWholesale) {
    const std::string path = tempDir() + "/Image_Save.png";
    writeFile("Image_Save.png", "old contents");
    TraceCapture trace;
    ASSERT_TRUE(savePicture(sample(), path, false));
    EXPECT_EQ(trace.matching("picture"), std::vector<std::string>{"picture " + path + " 4x2"});
    Image back;
    std::string error;
    ASSERT_TRUE(decodePngFile(path, back, error)) << error;
    EXPECT_EQ(back.width, 4);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits. A picture has to end up readable by everyone, even if its
    // temporary file was created with tighter permissions.
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    const std::string victim = writeFile("victim.txt", "keep me");
    fs::remove(path);
    fs::create_symlink(victim, path);
    // Writing through the link would change victim.txt. The save must put a new regular file under
    // the link's own name instead. Alpha is kept this time, so the pixels can be compared with the
    // sample directly.
    ASSERT_TRUE(savePicture(sample(), path, true));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readFile(victim), "keep me");
    ASSERT_TRUE(decodePngFile(path, back, error)) << error;
    EXPECT_EQ(back.pixels, sample().pixels);
    EXPECT_TRUE(leftovers().empty());
}

// What a write killed before its rename left goes at the next write; a name
// that is not plainly such a left-over, or no plain file, stays.
TEST_F(RenderImageTest, APictureWriteRemovesWhatAKilledOneLeftBesideIt) {
    const std::string path = tempDir() + "/Image_Save.png";
    // A left-over is named by a dot, the picture's name, ".tmp-" and six letters or digits. The
    // kept names below have three or seven characters, punctuation, another picture's name or no
    // leading dot, except Fresh1, which has the full shape.
    const std::string killed[] = {".Image_Save.png.tmp-a1B2c3", ".Image_Save.png.tmp-ZZZZZZ"};
    // The files are dated two minutes back because age counts as well as the name: Fresh1 matches
    // the pattern but is new, and must stay.
    for (const std::string& name : killed)
        fs::last_write_time(writeFile(name, "half a picture"), fs::file_time_type::clock::now() - std::chrono::minutes(2));
    // The last one is still being written by another copy of the game.
    const std::string kept[] = {".Image_Save.png.tmp-abc",     ".Image_Save.png.tmp-abc1234", ".Image_Save.png.tmp-ab.d-f",
                                ".Other.png.tmp-a1B2c3",       "Image_Save.png.tmp-a1B2c3",   ".Image_Save.png.tmp-Fresh1"};
    for (const std::string& name : kept) writeFile(name, "someone else's");
    const std::string victim = writeFile("victim.txt", "keep me");
    // The link and the directory both have names of the matching shape, so the name alone must not
    // decide. The link's target must keep its text too.
    fs::create_symlink(victim, tempDir() + "/.Image_Save.png.tmp-LiNk01");
    fs::create_directory(tempDir() + "/.Image_Save.png.tmp-Dir001");

    LogCapture log;
    ASSERT_TRUE(savePicture(sample(), path, false));
    for (const std::string& name : killed) EXPECT_FALSE(fs::exists(tempDir() + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(readFile(tempDir() + "/" + name), "someone else's") << name;
    EXPECT_TRUE(fs::is_symlink(tempDir() + "/.Image_Save.png.tmp-LiNk01"));
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_TRUE(fs::is_directory(tempDir() + "/.Image_Save.png.tmp-Dir001"));
    // One line is logged for each file removed, and none for those that stay.
    EXPECT_EQ(log.count("left by an earlier write"), 2);
}

TEST_F(RenderImageTest, FailedPictureWritesSayFalseAndLeaveNothing) {
    LogCapture log;
    fs::create_directories(tempDir() + "/taken");
    const std::string fifo = tempDir() + "/fifo.png";
    // Opening a FIFO for writing normally blocks until something reads from it, so a save that
    // simply opened its target could hang here instead of returning false.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string path;
        Image image;
    } cases[] = {
        {"missing directory", tempDir() + "/no/such/dir/p.png", sample()},
        {"a directory in the way", tempDir() + "/taken", sample()},
        {"a FIFO in the way", fifo, sample()},
        {"no file name", tempDir() + "/", sample()},
        {"empty image", tempDir() + "/empty.png", Image{}},
    };
    TraceCapture trace;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(savePicture(c.image, c.path, false));
        EXPECT_TRUE(leftovers().empty());
    }
    EXPECT_TRUE(fs::is_directory(tempDir() + "/taken"));
    EXPECT_TRUE(fs::is_fifo(fifo)) << "a special file is left as it was";
    EXPECT_FALSE(fs::exists(tempDir() + "/empty.png"));
    // Each of the five cases logs exactly one line, while the trace, which reports finished
    // pictures, stays empty.
    EXPECT_EQ(log.count("not written"), 5);
    EXPECT_EQ(trace.count("picture"), 0);
}

TEST_F(RenderImageTest, MissingOrBrokenImageIsAPlaceholderLoggedOnce) {
    LogCapture log;
    // The signature is valid, so the file passes for a PNG at first and fails only on what
    // follows.
    writeFile("broken.png", "\x89PNG\r\n\x1a\n garbage");
    Ref<Sprite> a(Sprite::create("missing.png"));
    Ref<Sprite> again(Sprite::create("missing.png"));
    Ref<Sprite> broken(Sprite::create("broken.png"));
    // Two sprites asked for this file but one line is logged: the second gets the placeholder
    // already made, as the pointer comparison below confirms.
    EXPECT_EQ(log.count("missing.png"), 1);
    EXPECT_EQ(log.count("broken.png"), 1);
    for (Sprite* s : {a.get(), broken.get()}) {
        ASSERT_TRUE(s->getTexture()->isPlaceholder());
        EXPECT_EQ(s->getContentSize(), Size(128, 128));  // hit tests keep working
        EXPECT_EQ(s->getFileName(), s->getTexture()->name());
    }
    // A fixed border, a fill that tells the files apart.
    EXPECT_PIXEL(a->getTexture()->pixel(0, 0), broken->getTexture()->pixel(0, 0));
    EXPECT_NE(a->getTexture()->pixel(64, 64), broken->getTexture()->pixel(64, 64));
    EXPECT_EQ(a->getTexture(), again->getTexture());

    Renderer renderer;
    director().setRenderer(&renderer);
    Scene* scene = Scene::create();
    a->setPosition({100, 100});
    scene->addChild(a.get());
    director().runWithScene(scene);
    frames(1);
    // The 128 x 128 sprite is centred on (100, 100), so its left edge is at 100 - 64 = 36. Scene y
    // runs up and framebuffer rows run down from 1024, so its top row is 1024 - 164 = 860 and its
    // centre row 924.
    EXPECT_PIXEL(renderer.framebuffer().pixel(36, 860), a->getTexture()->pixel(0, 0));
    EXPECT_PIXEL(renderer.framebuffer().pixel(100, 924), a->getTexture()->pixel(64, 64));
    // The renderer is local to this test, so the director has to let go of it before it is
    // destroyed.
    director().setRenderer(nullptr);
}

TEST_F(RenderImageTest, PurgeDropsOnlyTexturesNoNodeHolds) {
    writeFile("held.png", pngBytes({1, 1, {kRed}}));
    writeFile("loose.png", pngBytes({1, 1, {kRed}}));
    TextureCache& cache = TextureCache::instance();
    // The cache is one shared instance, so it is emptied first to keep textures from elsewhere out
    // of the checks.
    cache.removeAll();
    Ref<Sprite> holder(Sprite::create("held.png"));
    Texture* held = cache.get("held.png");
    cache.get("loose.png");
    frames(1);  // the frame's pool lets go of its references
    cache.removeUnused();
    // find() only looks, while get() loads what is absent and would bring loose.png back.
    EXPECT_EQ(cache.find("held.png"), held);
    EXPECT_EQ(cache.find("loose.png"), nullptr);

    // Emptying forgets everything; the holder keeps its texture and a new
    // load reads the file again.
    writeFile("held.png", pngBytes({2, 3, std::vector<std::uint32_t>(6, kBlue)}));
    // The file on disk is now 2 x 3 instead of 1 x 1, so the width tells the sprite's old texture
    // (1) from a fresh load (2).
    cache.removeAll();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(holder->getTexture()->width(), 1);
    EXPECT_EQ(cache.get("held.png")->width(), 2);
}

TEST_F(RenderImageTest, FramebufferIsSavedAsTheFrameShows) {
    Renderer renderer;
    EXPECT_FALSE(renderer.saveFramebuffer(tempDir() + "/early.png"));  // nothing drawn yet
    director().setRenderer(&renderer);
    Scene* scene = Scene::create();
    Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, argb(128, 0, 0, 128)));
    s->setPosition({20, 1000});
    scene->addChild(s);
    director().runWithScene(scene);
    frames(1);
    const std::string path = tempDir() + "/shot.png";
    TraceCapture trace;
    ASSERT_TRUE(renderer.saveFramebuffer(path));
    EXPECT_EQ(trace.count("picture"), 0);  // a screenshot is no picture of the game's
    Image back;
    std::string error;
    ASSERT_TRUE(decodePngFile(path, back, error)) << error;
    EXPECT_EQ(back.width, 576);
    EXPECT_EQ(back.height, 1024);
    EXPECT_EQ(back.pixels, renderer.framebuffer().pixels());
    // The sprite's centre at y = 1000 lies in row 1024 - 1000 = 24. Its half-clear blue over the
    // black clear keeps the premultiplied 128, and the frame itself is opaque, hence alpha 255.
    EXPECT_PIXEL(back.pixel(20, 24), argb(255, 0, 0, 128));
    director().setRenderer(nullptr);
}

}  // namespace
