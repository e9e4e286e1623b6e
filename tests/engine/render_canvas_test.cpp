// Render-to-texture: canvas coordinates, clear, the erase brush, drawing
// inside a scene's init, the reveal canvas shown in the scene, and the
// whole-scene capture read back upright.
#include <gtest/gtest.h>

#include "engine/render/PictureFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render_test_helpers.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

// The cases share one way of checking: draw into a canvas, copy it out with newImage() and compare
// exact 32-bit pixels. Scene y grows upward while image row 0 is the top, so a scene pixel y is
// found in row height - 1 - y.
class RenderCanvasTest : public testing_support::EngineTest {
protected:
    // Counts exact matches only, so a pixel one step off in a single channel is not counted. Each
    // comparison adds 0 or 1.
    static int countOf(const Image& image, std::uint32_t pixel) {
        int n = 0;
        for (std::uint32_t p : image.pixels) n += p == pixel;
        return n;
    }
    // Stamps the brush once at a scene point, as the spa tools do.
    static void stamp(RenderTexture& canvas, Sprite& brush, Vec2 at) {
        // The position is in the brush's parent space, so it equals a scene point only while the
        // brush has no parent or its parents sit at the origin. The brush stays at this point
        // afterwards.
        brush.setPosition(at);
        canvas.begin();
        canvas.drawNode(&brush);
        canvas.end();
    }
    // Blocks are centred on the stamp point: size 4 at (8, 8) covers 6 to 9 on both axes.
    static Sprite* brushOf(std::uint32_t pixel, int size = 4) {
        Sprite* brush = Sprite::createWithTexture(solidTexture(size, size, pixel));
        brush->setBlendFunc(kBlendErase);
        return brush;
    }
};

TEST_F(RenderCanvasTest, CanvasPixelShowsTheScenePointWithRowZeroAtTheTop) {
    Ref<RenderTexture> canvas(RenderTexture::create(16, 8));
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->getContentSize(), Size(16, 8));
    EXPECT_EQ(countOf(canvas->newImage(), 0), 16 * 8);  // a new canvas is all zero
    canvas->clear(0, 0, 0, 1);
    EXPECT_EQ(countOf(canvas->newImage(), kBlack), 16 * 8);

    Ref<Node> layer(Node::create());
    // The offset proves that drawNode() applies the parent's transform: 2 + 3 and 1 + 5 give (5,
    // 6).
    layer->setPosition({2, 1});
    Sprite* dot = Sprite::createWithTexture(solidTexture(1, 1, kRed));
    // With a centred anchor the one-pixel sprite would straddle pixel edges instead of filling
    // exactly one pixel.
    dot->setAnchorPoint({0, 0});
    dot->setPosition({3, 5});  // scene point (5, 6)
    layer->addChild(dot);
    canvas->begin();
    canvas->drawNode(dot);
    canvas->end();
    Image image = canvas->newImage();
    EXPECT_PIXEL(image.pixel(5, 8 - 1 - 6), kRed);
    EXPECT_EQ(countOf(image, kRed), 1);
}

TEST_F(RenderCanvasTest, CanvasSizesOutsideRangeAreRefused) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_EQ(RenderTexture::create(20000, 10), nullptr);
}

TEST_F(RenderCanvasTest, EraseBrushMultipliesEveryChannelByOneMinusBrushAlpha) {
    struct Case {
        const char* name;
        std::uint32_t brush;
        int stamps;
        // Half brush: 255 * (255 - 128) / 255 = 127. A second stamp gives 127 * 127 / 255, about
        // 63.
        std::uint32_t expected;  // from opaque white
    } cases[] = {
        {"opaque brush clears", kWhite, 1, 0},
        {"half brush halves, alpha too", argb(128, 128, 128, 128), 1, argb(127, 127, 127, 127)},
        {"stamps compound", argb(128, 128, 128, 128), 2, argb(63, 63, 63, 63)},
        {"clear brush leaves all", 0, 1, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case, since stamps compound and would carry over.
        Ref<RenderTexture> canvas(RenderTexture::create(16, 16));
        canvas->clear(1, 1, 1, 1);
        Ref<Sprite> brush(brushOf(c.brush));
        for (int i = 0; i < c.stamps; ++i) stamp(*canvas, *brush, {8, 8});
        Image image = canvas->newImage();
        // The clear brush leaves all 16 * 16 = 256 pixels white; the others change only the 4 * 4
        // block under the brush.
        EXPECT_EQ(countOf(image, c.expected), c.expected == kWhite ? 256 : 16);
        EXPECT_PIXEL(image.pixel(6, 6), c.expected);
        // Column 5 is the first one left of the block, so this catches a stamp that is shifted or
        // too wide.
        EXPECT_PIXEL(image.pixel(5, 6), kWhite);
    }
}

TEST_F(RenderCanvasTest, StampsClipToTheCanvasAndAFreshClearRestoresAll) {
    Ref<RenderTexture> canvas(RenderTexture::create(16, 16));
    canvas->clear(0, 0, 0, 1);
    Ref<Sprite> brush(brushOf(kWhite));
    stamp(*canvas, *brush, {0, 0});       // three quarters outside
    stamp(*canvas, *brush, {16, 16});     // three quarters outside, other corner
    stamp(*canvas, *brush, {500, 500});   // wholly outside
    Image image = canvas->newImage();
    // Each corner stamp keeps a 2 * 2 part inside the canvas, so 4 + 4 = 8, and the far stamp adds
    // nothing.
    EXPECT_EQ(countOf(image, 0), 8);
    EXPECT_PIXEL(image.pixel(0, 15), 0);
    EXPECT_PIXEL(image.pixel(15, 0), 0);
    EXPECT_PIXEL(image.pixel(2, 15), kBlack);

    canvas->clear(0, 0, 0, 1);
    EXPECT_EQ(countOf(canvas->newImage(), kBlack), 256);
}

TEST_F(RenderCanvasTest, DrawingOutsideBeginEndIsRefusedAndLogged) {
    LogCapture log;
    Ref<RenderTexture> canvas(RenderTexture::create(8, 8));
    Ref<Sprite> s(Sprite::createWithTexture(solidTexture(8, 8, kRed)));
    canvas->drawNode(s.get());
    // The sprite is red, so anything it drew on the canvas would lower the count of zero pixels.
    EXPECT_EQ(countOf(canvas->newImage(), 0), 64);
    EXPECT_TRUE(log.contains("outside begin()/end()"));
}

// A spa-like screen: background and body, a red overlay at z 2 and the
// reveal canvas at z 3 holding a snapshot, all made inside init.
class RevealLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        Size visible = Director::instance().visibleSize();
        background = Sprite::createWithTexture(solidTexture(int(visible.width), int(visible.height), kGreen));
        background->setPosition({visible.width / 2, visible.height / 2});
        addChild(background, -1);
        body = Sprite::createWithTexture(solidTexture(100, 200, kBlue));
        body->setPosition({288, 500});
        addChild(body, 0);
        overlay = Sprite::createWithTexture(solidTexture(100, 200, kRed));
        overlay->setPosition({288, 500});
        addChild(overlay, 2);
        brush = Sprite::createWithTexture(solidTexture(10, 10, kWhite));
        brush->setBlendFunc(kBlendErase);
        // Parked far off screen until a stamp moves it. As a child it is also drawn with the
        // scene, and z -100 puts it before the opaque background, which then covers whatever it
        // touched.
        brush->setPosition({100000, 100000});
        addChild(brush, -100);
        canvas = RenderTexture::create(int(visible.width), int(visible.height));
        canvas->setPosition({visible.width / 2, visible.height / 2});
        addChild(canvas, 3, 1);
        // Must come last: snapshot() uses the canvas, background and body, with their positions
        // already set.
        snapshot();
        return true;
    }
    // Clearing first closes every erased hole. The background is drawn before the body, which it
    // would otherwise hide, and the overlay is left out so that the canvas can conceal it.
    void snapshot() {
        canvas->clear(0, 0, 0, 1);
        canvas->begin();
        canvas->drawNode(background);
        canvas->drawNode(body);
        canvas->end();
    }
    Sprite* background = nullptr;
    Sprite* body = nullptr;
    Sprite* overlay = nullptr;
    Sprite* brush = nullptr;
    RenderTexture* canvas = nullptr;
};

TEST_F(RenderCanvasTest, RevealCanvasHidesTheOverlayUntilStampedAndSnapshotCloses) {
    Renderer renderer;
    // Set before the layer is created, because its init() already draws into the canvas.
    director().setRenderer(&renderer);
    Scene* scene = Scene::create();
    auto* layer = createInitialised<RevealLayer>();
    scene->addChild(layer);
    // Complete inside init, before the scene ever ran.
    Image made = layer->canvas->newImage();
    EXPECT_PIXEL(made.pixel(288, 1024 - 500), kBlue);
    EXPECT_PIXEL(made.pixel(10, 10), kGreen);

    director().runWithScene(scene);
    frames(1);
    // Turns a scene point into a framebuffer pixel for a height of 1024. y must be above 0, as 0
    // would give row 1024, one past the last.
    auto at = [&](float x, float y) { return renderer.framebuffer().pixel(int(x), int(1024 - y)); };
    EXPECT_PIXEL(at(288, 500), kBlue);  // the snapshot covers the overlay

    stamp(*layer->canvas, *layer->brush, {288, 500});
    frames(1);
    EXPECT_PIXEL(at(288, 500), kRed);   // the overlay shows through the hole
    // The 10-pixel brush reaches only about 5 above y 500, so 520 is still covered by the snapshot
    // though the overlay lies beneath it.
    EXPECT_PIXEL(at(288, 520), kBlue);
    stamp(*layer->canvas, *layer->brush, {50, 50});  // away from the overlay
    frames(1);
    EXPECT_PIXEL(at(50, 50), kGreen);   // the live background looks the same

    layer->snapshot();
    frames(1);
    EXPECT_PIXEL(at(288, 500), kBlue);
    // The renderer is a local, so the director must drop its pointer before the test returns.
    director().setRenderer(nullptr);
}

TEST_F(RenderCanvasTest, CaptureOfTheRunningSceneStartsEmptyAndSavesOverBlack) {
    Scene* scene = Scene::create();
    // Colour is premultiplied: green 128 at alpha 128 is full green at half strength.
    Sprite* half = Sprite::createWithTexture(solidTexture(10, 10, argb(128, 0, 128, 0)));
    half->setAnchorPoint({0, 0});
    half->setPosition({0, 1014});  // the top-left corner
    scene->addChild(half);
    Sprite* hidden = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    hidden->setPosition({100, 100});
    hidden->setVisible(false);
    scene->addChild(hidden);
    director().runWithScene(scene);

    Size win = director().winSize();
    Ref<RenderTexture> capture(RenderTexture::create(int(win.width), int(win.height)));
    // No clear() beforehand, so pixels that no node covers must stay fully zero.
    capture->begin();
    capture->drawNode(director().runningScene());
    capture->end();
    Image image = capture->newImage();
    ASSERT_EQ(image.width, 576);
    ASSERT_EQ(image.height, 1024);
    EXPECT_PIXEL(image.pixel(0, 0), argb(128, 0, 128, 0));
    EXPECT_PIXEL(image.pixel(10, 0), 0);
    // Row 924 is scene y 99, inside the hidden sprite's square, so red here would mean invisible
    // nodes are drawn.
    EXPECT_PIXEL(image.pixel(100, 924), 0);

    std::string path = tempDir() + "/Image_Save.png";
    ASSERT_TRUE(savePicture(image, path, false));
    Image back;
    std::string error;
    ASSERT_TRUE(decodePngFile(path, back, error)) << error;
    // Saving over black makes alpha 255 and keeps green at 128, because the colour was already
    // scaled by alpha and black adds nothing.
    EXPECT_PIXEL(back.pixel(0, 0), argb(255, 0, 128, 0));
    EXPECT_PIXEL(back.pixel(10, 0), kBlack);
}

}  // namespace
