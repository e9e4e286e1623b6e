// Images decoded off the frame: a scene is laid out from the files' headers
// at once, its first frame still shows every image, a file found broken
// only while decoding is still a placeholder with one log line, and the
// budget holds for images still on their way.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDrawCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render_test_helpers.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

class RenderDecodeTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        director().setRenderer(nullptr);
        TextureCache::instance().setBudget(TextureCache::kDefaultBudget);
        EngineTest::TearDown();
    }
    void writeSolidPng(const std::string& name, int w, int h, std::uint32_t pixel) {
        writeFile(name, pngBytes({w, h, std::vector<std::uint32_t>(std::size_t(w) * h, pixel)}));
    }
    // The window pixel under design point (x, y) of the 576 x 1024 window.
    std::uint32_t shown(int x, int y) const { return renderer_.framebuffer().pixel(x, 1024 - y); }
    Renderer renderer_;
};

// With no fade at all, the very frame after the change must already hold
// the decoded pixels: a plain blit, a scaled draw and a canvas drawn from an
// image still decoding when the scene was built.
TEST_F(RenderDecodeTest, FirstFrameOfANewSceneShowsEveryImage) {
    const struct {
        const char* name;
        int w, h;
        std::uint32_t pixel, over_black;
        float scale;
        Vec2 at;
    } images[] = {
        {"red.png", 300, 200, kRed, kRed, 1, {160, 800}},
        {"half.png", 120, 80, argb(128, 0, 0, 128), argb(255, 0, 0, 128), 1, {420, 800}},
        {"green.png", 50, 50, kGreen, kGreen, 2, {160, 400}},
    };
    for (const auto& i : images) writeSolidPng(i.name, i.w, i.h, i.pixel);
    writeSolidPng("blue.png", 40, 40, kBlue);
    director().setRenderer(&renderer_);
    director().runWithScene(Scene::create());
    frames(1);

    LogCapture log;
    Scene* next = Scene::create();
    for (const auto& i : images) {
        Sprite* s = Sprite::create(i.name);
        EXPECT_EQ(s->getContentSize(), Size(float(i.w), float(i.h))) << i.name;  // from the header, at once
        s->setScale(i.scale);
        s->setPosition(i.at);
        next->addChild(s);
    }
    RenderTexture* canvas = RenderTexture::create(100, 100);
    Ref<Sprite> blue(Sprite::create("blue.png"));
    blue->setPosition({50, 50});
    canvas->begin();
    canvas->drawNode(blue.get());
    canvas->end();
    canvas->setPosition({420, 400});
    next->addChild(canvas);
    director().replaceScene(next, 0);
    frames(1);

    for (const auto& i : images) EXPECT_PIXEL(shown(int(i.at.x), int(i.at.y)), i.over_black) << i.name;
    EXPECT_PIXEL(shown(420, 400), kBlue);
    EXPECT_PIXEL(shown(465, 400), kBlack);  // the canvas around the image stays clear
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

// While a fade still shows the scene before, the next one's scaled sprites
// get their copies (not in the frame that built the scene), and the frame
// that first shows it draws from them.
TEST_F(RenderDecodeTest, AFadeReadiesTheNextScenesCopiesBeforeShowingIt) {
    writeSolidPng("green.png", 50, 50, kGreen);
    director().setRenderer(&renderer_);
    director().runWithScene(Scene::create());
    frames(1);
    Scene* next = Scene::create();
    Sprite* green = Sprite::create("green.png");
    green->setScale(2);
    green->setPosition({160, 400});
    next->addChild(green);
    const SpriteDrawCache::Slot& slot = green->drawCache().slots[SpriteDrawCache::kWindow];
    ASSERT_FALSE(green->getTexture()->isPlaceholder());  // decoded now, so only the rule below holds it back
    director().replaceScene(next, 1);
    frames(1);
    EXPECT_EQ(slot.copy, nullptr);
    frames(20);  // a third of a second: the old scene still shows
    ASSERT_NE(slot.copy, nullptr);
    EXPECT_EQ(slot.copy->width(), 100);
    EXPECT_TRUE(slot.copy->isOpaque());
    const Ref<Texture> readied = slot.copy;
    while (director().inTransition()) frames(1);
    EXPECT_EQ(slot.copy, readied);
    EXPECT_PIXEL(shown(160, 400), kGreen);
    EXPECT_PIXEL(shown(111, 351), kGreen);  // the scaled edges are solid
    EXPECT_PIXEL(shown(108, 400), kBlack);
}

// Draws kept for a canvas while its source decodes run before any later
// draw into it, in the order they were made.
TEST_F(RenderDecodeTest, KeptCanvasDrawsRunInTheirOrder) {
    writeSolidPng("blue.png", 100, 100, kBlue);
    Ref<RenderTexture> canvas(RenderTexture::create(100, 100));
    Ref<Sprite> blue(Sprite::create("blue.png"));
    blue->setPosition({50, 50});
    Ref<Sprite> stamp(Sprite::createWithTexture(solidTexture(10, 10, kGreen)));
    stamp->setPosition({5, 95});  // the top-left corner
    canvas->clear(1, 0, 0, 1);
    canvas->begin();
    canvas->drawNode(blue.get());
    canvas->end();
    canvas->begin();
    canvas->drawNode(stamp.get());
    canvas->end();
    Image image = canvas->newImage();
    EXPECT_PIXEL(image.pixel(2, 2), kGreen);
    EXPECT_PIXEL(image.pixel(50, 50), kBlue);
    EXPECT_PIXEL(image.pixel(97, 97), kBlue);
}

// A sound header over torn image data: the scene was laid out with the
// header's size, and the placeholder is drawn over it; it is logged once,
// however often the image is drawn or asked for.
TEST_F(RenderDecodeTest, DataFoundBrokenWhileDecodingIsAPlaceholderLoggedOnce) {
    std::string bytes = pngBytes({64, 48, std::vector<std::uint32_t>(64 * 48, kRed)});
    const std::size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    bytes[data + 8] = char(bytes[data + 8] ^ 0x5a);  // the checksum no longer holds
    writeFile("torn.png", bytes);
    LogCapture log;
    director().setRenderer(&renderer_);
    Scene* scene = Scene::create();
    Sprite* torn = Sprite::create("torn.png");
    EXPECT_EQ(torn->getContentSize(), Size(64, 48));
    torn->setPosition({100, 100});
    scene->addChild(torn);
    director().runWithScene(scene);
    frames(3);
    EXPECT_TRUE(torn->getTexture()->isPlaceholder());
    EXPECT_TRUE(TextureCache::instance().get("torn.png")->isPlaceholder());
    EXPECT_EQ(torn->getContentSize(), Size(64, 48));
    EXPECT_PIXEL(shown(100 - 32, 100 + 24 - 1), 0xffff00ffu);  // the placeholder's border at the box's corner
    EXPECT_EQ(log.count("placeholder: torn.png"), 1) << testing::PrintToString(log.lines());
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
}

// A canvas draw kept while its source decodes, the source then found broken:
// the draw is dropped rather than read past the smaller placeholder.
TEST_F(RenderDecodeTest, ACanvasDrawOfAFileFoundBrokenReadsNothingPastIt) {
    std::string bytes = pngBytes({300, 200, std::vector<std::uint32_t>(300 * 200, kRed)});
    const std::size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    bytes[data + 8] = char(bytes[data + 8] ^ 0x5a);
    writeFile("torn-wide.png", bytes);
    LogCapture log;
    Ref<RenderTexture> canvas(RenderTexture::create(100, 100));
    Ref<Sprite> torn(Sprite::create("torn-wide.png"));
    torn->setPosition({50, 50});
    canvas->clear(0, 0, 1, 1);
    canvas->begin();
    canvas->drawNode(torn.get());
    canvas->end();
    Image image = canvas->newImage();
    EXPECT_TRUE(torn->getTexture()->isPlaceholder());
    EXPECT_PIXEL(image.pixel(50, 50), kBlue);
    EXPECT_EQ(log.count("placeholder: torn-wide.png"), 1) << testing::PrintToString(log.lines());
}

// A header read once is not trusted past a change to its file: a file
// rewritten at another size, or broken, between two loads is read afresh.
TEST_F(RenderDecodeTest, AFileChangedSinceItsHeaderWasReadIsReadAgain) {
    std::string broken = pngBytes({8, 8, std::vector<std::uint32_t>(64, kRed)});
    broken[12] = 'X';  // no header chunk where one must be
    const struct {
        const char* what;
        std::string bytes;
        Size size;
        bool placeholder;
    } versions[] = {
        {"first", pngBytes({300, 200, std::vector<std::uint32_t>(300 * 200, kRed)}), {300, 200}, false},
        {"resized", pngBytes({8, 8, std::vector<std::uint32_t>(64, kGreen)}), {8, 8}, false},
        {"broken", broken, {float(TextureCache::kPlaceholderSize), float(TextureCache::kPlaceholderSize)}, true},
        {"mended", pngBytes({40, 30, std::vector<std::uint32_t>(40 * 30, kBlue)}), {40, 30}, false},
    };
    director().setRenderer(&renderer_);
    for (const auto& v : versions) {
        writeFile("changing.png", v.bytes);
        TextureCache::instance().removeAll();
        LogCapture log;
        Ref<Sprite> s(Sprite::create("changing.png"));
        frames(1);
        EXPECT_EQ(s->getContentSize(), v.size) << v.what;
        EXPECT_EQ(s->getTexture()->isPlaceholder(), v.placeholder) << v.what;
        EXPECT_EQ(log.lines().size(), v.placeholder ? 1u : 0u) << v.what << testing::PrintToString(log.lines());
    }
    // Gone since: missing, as if its header had never been read.
    std::remove(FileUtils::join(tempDir(), "changing.png").c_str());
    TextureCache::instance().removeAll();
    LogCapture log;
    Ref<Sprite> s(Sprite::create("changing.png"));
    EXPECT_TRUE(s->getTexture()->isPlaceholder());
    EXPECT_EQ(log.count("placeholder: changing.png"), 1) << testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("changing.png ("), 0) << "told as missing, not as unreadable";
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
}

// Images still decoding count against the budget, and one that nothing
// holds makes way for a new one before it was ever drawn.
TEST_F(RenderDecodeTest, BudgetCountsImagesStillDecoding) {
    for (const char* name : {"a.png", "b.png", "c.png"}) writeSolidPng(name, 256, 256, kRed);  // 256 KiB each
    TextureCache& cache = TextureCache::instance();
    cache.setBudget(Texture::liveBytes() + 600 * 1024);
    const std::size_t before = Texture::liveBytes();
    Ref<Sprite> held(Sprite::create("a.png"));
    EXPECT_TRUE(cache.get("b.png")->isDecoding());
    EXPECT_EQ(Texture::liveBytes(), before + 2 * 256 * 1024);
    frames(1);
    EXPECT_FALSE(cache.get("c.png")->isPlaceholder());
    EXPECT_EQ(cache.find("b.png"), nullptr);
    EXPECT_PIXEL(held->getTexture()->pixel(255, 255), kRed);
    EXPECT_EQ(Texture::liveBytes(), before + 2 * 256 * 1024);
}

// Textures let go of before their pixels came: nothing is left behind, and
// the same files load whole afterwards.
TEST_F(RenderDecodeTest, TexturesReleasedWhileDecodingLeaveNothing) {
    auto name = [](int i) {
        std::string n = std::to_string(i);
        n += ".png";
        return n;
    };
    const std::size_t before = Texture::liveBytes();
    for (int i = 0; i < 24; ++i) writeSolidPng(name(i), 512, 256, argb(255, 0, 0, std::uint32_t(i)));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 24; ++i) TextureCache::instance().get(name(i));
        TextureCache::instance().removeAll();
        frames(1);  // the frame's pool lets go of its references
        EXPECT_EQ(Texture::liveBytes(), before);
    }
    Ref<Texture> last(TextureCache::instance().get(name(23)));
    EXPECT_PIXEL(last->pixel(511, 255), argb(255, 0, 0, 23));
}

// Decoding into a fresh buffer gives the same pixels as into a vector, and
// says whether every pixel is opaque.
TEST_F(RenderDecodeTest, BufferDecodingMatchesAndKnowsOpacity) {
    const struct {
        const char* name;
        std::vector<std::uint32_t> pixels;
        bool opaque;
    } cases[] = {
        {"opaque.png", {kRed, kGreen, kBlue, kWhite}, true},
        {"one-clear.png", {kRed, kGreen, kBlue, 0}, false},
        {"nearly.png", {kRed, argb(254, 254, 0, 0), kBlue, kWhite}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, pngBytes({2, 2, c.pixels}));
        const std::string path = FileUtils::join(tempDir(), c.name);
        DecodedPixels buffered;
        Image plain;
        std::string error;
        ASSERT_TRUE(decodePngFile(path, buffered, error)) << error;
        ASSERT_TRUE(decodePngFile(path, plain, error)) << error;
        ASSERT_EQ(buffered.pixels.size(), 4u);
        EXPECT_EQ(std::vector<std::uint32_t>(buffered.pixels.data(), buffered.pixels.data() + 4), plain.pixels);
        EXPECT_EQ(buffered.opaque, c.opaque);
        EXPECT_EQ(TextureCache::instance().get(c.name)->isOpaque(), c.opaque);
    }
}

}  // namespace
