// Sprites drawn into the window framebuffer: placement, order, opacity,
// visibility, the window fit, banding, the fade overlay and tinted quads.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render_test_helpers.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

// Draws small textures of known colours through the director and a renderer, then compares
// framebuffer pixels, and often the number of non-black ones, with positions worked out by hand. A
// test adds nodes to the shared scene, changes them, and calls frames() before it reads, because
// the framebuffer changes only when a frame is drawn. Scene points count up from the bottom and
// pixel rows down from the top, so in the 576 x 1024 window a sprite centred at y 100 has its
// middle at row 924. The counts catch stray drawing that the point checks would miss.
class RenderSpriteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setRenderer(&renderer);
        scene = Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override {
        // The renderer is a member and dies with the fixture, so the director has to let go of it
        // before that.
        director().setRenderer(nullptr);
        EngineTest::TearDown();
    }
    std::uint32_t px(int x, int y) const { return renderer.framebuffer().pixel(x, y); }
    int countNot(std::uint32_t background) const {
        int n = 0;
        // The comparison binds tighter than +=, so a pixel adds 0 or 1. Colours are compared
        // whole: one channel off by one already counts as different.
        for (std::uint32_t p : renderer.framebuffer().pixels()) n += p != background;
        return n;
    }
    // The position is where the anchor goes, the centre unless the test changes it: a 4 x 2 sprite
    // at (100, 100) covers x 98 to 102 and y 99 to 101. The returned pointer is for changes made
    // before the next frame.
    Sprite* add(Texture* t, Vec2 at, int z = 0) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(at);
        scene->addChild(s, z);
        return s;
    }

    Renderer renderer;
    Scene* scene = nullptr;
};

// Eight distinct texels: A B C D on the top row, E F G H below.
Texture* fourByTwo() {
    return Texture::createWithPixels(4, 2,
                                     {kRed, kGreen, kBlue, kWhite, argb(255, 255, 255, 0), argb(255, 0, 255, 255),
                                      argb(255, 255, 0, 255), argb(255, 128, 128, 128)});
}

struct PlacementCase {
    const char* name;
    std::function<void(Sprite&)> setup;
    // In the centred case the sprite's top edge is at y 101, so its first row is 1024 - 101 = 923,
    // and its left edge is column 98.
    int ax, ay;          // where texel (0, 0) lands
    int colDx, colDy;    // step per texel to the right
    int rowDx, rowDy;    // step per texel down
};

TEST_F(RenderSpriteTest, TexelsLandWhereAnchorRotationFlipAndScaleSay) {
    const PlacementCase cases[] = {
        {"centred", [](Sprite&) {}, 98, 923, 1, 0, 0, 1},
        {"anchor bottom-left", [](Sprite& s) { s.setAnchorPoint({0, 0}); }, 100, 922, 1, 0, 0, 1},
        {"flip x", [](Sprite& s) { s.setFlippedX(true); }, 101, 923, -1, 0, 0, 1},
        {"flip y", [](Sprite& s) { s.setFlippedY(true); }, 98, 924, 1, 0, 0, -1},
        {"negative x scale", [](Sprite& s) { s.setScaleX(-1); }, 101, 923, -1, 0, 0, 1},
        {"quarter turn clockwise",
         [](Sprite& s) {
             // Clockwise about the bottom-left corner, (x, y) goes to (y, -x). The first texel's
             // box, x 0 to 1 and y 1 to 2, becomes x 1 to 2 and y -1 to 0, which is pixel (101,
             // 924).
             s.setAnchorPoint({0, 0});
             s.setRotation(90);
         },
         101, 924, 0, 1, -1, 0},
        {"quarter turn anticlockwise",
         [](Sprite& s) {
             // Here (x, y) goes to (-y, x), so the same texel's box becomes x -2 to -1 and y 0 to
             // 1: pixel (98, 923).
             s.setAnchorPoint({0, 0});
             s.setRotation(-90);
         },
         98, 923, 0, -1, 1, 0},
        {"half turn about the centre", [](Sprite& s) { s.setRotation(180); }, 101, 924, -1, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's sprite, which would otherwise add to the pixel count.
        scene->removeAllChildren();
        Texture* t = fourByTwo();
        c.setup(*add(t, {100, 100}));
        // The first frame draws the map directly, the second from the cached copy.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame == 0 ? "direct" : "cached copy");
            frames(1);
            // Eight opaque texels at scale 1 must give exactly eight pixels. Together with the
            // check of each texel below, this leaves no room for a stray one.
            EXPECT_EQ(countNot(kBlack), 8);
            // Texel (i, j) is reached by i column steps and j row steps from the first. For texel
            // (3, 1) of the clockwise turn that is x = 101 + 0 - 1 = 100 and y = 924 + 3 + 0 =
            // 927.
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 4; ++i)
                    EXPECT_PIXEL(px(c.ax + i * c.colDx + j * c.rowDx, c.ay + i * c.colDy + j * c.rowDy), t->pixel(i, j));
        }
    }
}

TEST_F(RenderSpriteTest, ScaledSpriteFillsExactlyItsScaledBox) {
    struct Case {
        const char* name;
        float sx, sy;
        // A 4 x 4 sprite scaled by (2, 3) is 8 wide and 12 high around (200, 200). It spans x 196
        // to 204 and y 194 to 206, which are rows 1024 - 206 = 818 up to 830.
        int x0, y0, x1, y1;  // covered pixels [x0, x1) x [y0, y1)
    } cases[] = {
        {"per-axis enlarge", 2, 3, 196, 818, 204, 830},
        {"shrink", 0.5f, 0.5f, 199, 823, 201, 825},
        {"one and a half", 1.5f, 1.5f, 197, 821, 203, 827},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        add(solidTexture(4, 4, kGreen), {200, 200})->setScale(c.sx, c.sy);
        for (int frame = 0; frame < 2; ++frame) {
            frames(1);
            EXPECT_EQ(countNot(kBlack), (c.x1 - c.x0) * (c.y1 - c.y0));
            // The count alone would pass for a shifted box, and this loop alone for one too large.
            // The zero tolerance also rules out softened edges.
            for (int y = c.y0; y < c.y1; ++y)
                for (int x = c.x0; x < c.x1; ++x) ASSERT_TRUE(pixelNear(px(x, y), kGreen, 0)) << x << "," << y;
        }
    }
}

TEST_F(RenderSpriteTest, TextureRectShowsOnlyItsTexels) {
    Sprite* s = add(fourByTwo(), {100, 100});
    // The rectangle is x, y, width, height in texels from the top-left, so it keeps B C over F G.
    // The sprite shrinks to 2 x 2 and stays centred, which puts B at (99, 923).
    s->setTextureRect({1, 0, 2, 2});
    frames(1);
    EXPECT_EQ(s->getContentSize(), Size(2, 2));
    EXPECT_EQ(countNot(kBlack), 4);
    EXPECT_PIXEL(px(99, 923), kGreen);
    EXPECT_PIXEL(px(100, 923), kBlue);
    EXPECT_PIXEL(px(99, 924), argb(255, 0, 255, 255));
}

TEST_F(RenderSpriteTest, ZOrderThenArrivalDecidesWhatIsOnTop) {
    add(solidTexture(10, 10, kRed), {100, 100}, 1);
    add(solidTexture(10, 10, kBlue), {100, 100}, 0);  // later but lower
    add(solidTexture(10, 10, kGreen), {300, 100}, 0);
    add(solidTexture(10, 10, kWhite), {300, 100}, 0);  // same z, later: on top
    // A child draws over its parent's own image unless its z is negative.
    struct ChildCase {
        int z;
        std::uint32_t onTop;
    };
    // With z 0 the child is already above its parent's image; only the negative z puts it behind.
    const ChildCase children[] = {{-1, kRed}, {0, kBlue}, {1, kBlue}};
    for (int i = 0; i < 3; ++i) {
        Sprite* parent = add(solidTexture(10, 10, kRed), {400.f + 50 * i, 100});
        Sprite* child = Sprite::createWithTexture(solidTexture(10, 10, kBlue));
        // A child's position counts from its parent's bottom-left corner, so (5, 5) centres it on
        // the 10 x 10 parent. The two cover the same pixels, and the colour there tells which was
        // drawn last.
        child->setPosition({5, 5});
        parent->addChild(child, children[i].z);
    }
    frames(1);
    EXPECT_PIXEL(px(100, 924), kRed);
    EXPECT_PIXEL(px(300, 924), kWhite);
    for (int i = 0; i < 3; ++i) EXPECT_PIXEL(px(400 + 50 * i, 924), children[i].onTop) << "child z " << children[i].z;
}

TEST_F(RenderSpriteTest, OpacityScalesTheSourceOverWhatLiesBelow) {
    add(solidTexture(10, 10, kRed), {100, 100});
    add(solidTexture(10, 10, kWhite), {100, 100})->setOpacity(128);
    // This one lies over black, not red, so half-opaque white should come out as mid grey with the
    // framebuffer's own alpha still at 255.
    Sprite* rotated = add(solidTexture(10, 10, kWhite), {300, 100});
    rotated->setOpacity(128);
    rotated->setRotation(45);
    frames(2);
    // white x 128/255 + red x (1 - 128/255)
    EXPECT_PIXEL(px(100, 924), argb(255, 255, 128, 128));
    EXPECT_TRUE(pixelNear(px(300, 924), argb(255, 128, 128, 128), 1));
}

TEST_F(RenderSpriteTest, HiddenSubtreesAndDegenerateNodesDrawNothing) {
    Sprite* hiddenParent = add(solidTexture(10, 10, kRed), {100, 100});
    hiddenParent->addChild(Sprite::createWithTexture(solidTexture(10, 10, kGreen)));
    hiddenParent->setVisible(false);
    add(solidTexture(10, 10, kRed), {200, 100})->setScale(0);
    add(solidTexture(10, 10, kRed), {300, 100})->setOpacity(0);
    add(solidTexture(10, 10, kRed), {100000, 100000});
    add(solidTexture(10, 10, kRed), {-100000, 500});
    frames(1);
    EXPECT_EQ(countNot(kBlack), 0);

    // A hidden child does not hide its parent.
    hiddenParent->setVisible(true);
    hiddenParent->getChildren().front()->setVisible(false);
    frames(1);
    EXPECT_PIXEL(px(100, 924), kRed);
    // Exactly the parent's 10 x 10 pixels: neither its hidden child nor the other four sprites add
    // one.
    EXPECT_EQ(countNot(kBlack), 100);
}

TEST_F(RenderSpriteTest, DesignSpaceFitsTheWindowHeight) {
    // The 1024 points of height become 1920 pixels, a scale of 1.875, and 1080 / 1.875 = 576
    // points are visible across.
    director().setWindowSize(1080, 1920);
    Sprite* s = add(solidTexture(100, 100, kGreen), {0, 0});
    s->setAnchorPoint({0, 0});
    add(solidTexture(10, 10, kRed), {576, 1024})->setAnchorPoint({1, 1});  // the visible top-right corner
    frames(1);
    EXPECT_EQ(renderer.width(), 1080);
    EXPECT_EQ(renderer.height(), 1920);
    // 100 points are 187.5 pixels: the sprite snaps to whole pixels.
    EXPECT_PIXEL(px(0, 1919), kGreen);
    // The green edges fall at column 187.5 and row 1920 - 187.5 = 1732.5. The checks sit a little
    // inside and outside them, so rounding either way passes.
    EXPECT_PIXEL(px(186, 1734), kGreen);
    EXPECT_PIXEL(px(189, 1919), kBlack);
    EXPECT_PIXEL(px(0, 1731), kBlack);
    EXPECT_PIXEL(px(1079, 0), kRed);
    EXPECT_PIXEL(px(1060, 19), kBlack);
}

TEST_F(RenderSpriteTest, AWidenedWindowShowsOnlyTheSceneBetweenBlackBars) {
    add(solidTexture(10, 10, kRed), {0, 0})->setAnchorPoint({0, 0});
    add(solidTexture(20, 10, kBlue), {570, 500})->setAnchorPoint({0, 0});  // over the scene's right edge
    add(solidTexture(10, 10, kGreen), {700, 500})->setAnchorPoint({0, 0});  // parked beside the scene
    // The height still fits at scale 1, so the 576-point scene is centred with (1152 - 576) / 2 =
    // 288 black columns on each side and fills columns 288 to 863.
    director().setWindowSize(1152, 1024);
    frames(1);
    ASSERT_EQ(renderer.width(), 1152);
    EXPECT_PIXEL(px(288, 1023), kRed);
    EXPECT_PIXEL(px(287, 1023), kBlack);
    EXPECT_PIXEL(px(863, 514), kBlue);
    EXPECT_PIXEL(px(864, 514), kBlack);
    // Red shows whole, and blue only from x 570 to 576, which is 6 columns of 10 rows. Green would
    // land at column 988, inside the window, so only clipping to the scene hides it.
    EXPECT_EQ(countNot(kBlack), 100 + 6 * 10) << "nothing beside the scene is in view";
}

TEST_F(RenderSpriteTest, BandsDoNotChangeAPixel) {
    director().setWindowSize(540, 960);
    // Everything depends on the index alone, so two builds give the same picture. Sprites are made
    // anew on purpose: reused ones would not be drawn directly again.
    auto build = [&] {
        scene->removeAllChildren();
        for (int i = 0; i < 40; ++i) {
            Sprite* s = add(i % 2 ? fourByTwo() : solidTexture(30, 20, argb(200, 150, 20, 90)),
                            {float(17 * i % 560), float(29 * i % 1000)}, i % 5);
            s->setScale(1 + (i % 7) * 0.7f, 1 + (i % 3) * 0.9f);
            s->setRotation(float(i * 13 % 90));
            s->setOpacity(100 + i * 3);
        }
    };
    auto render = [&](int bands) {
        renderer.setBands(bands);
        frames(1);
        // The lambda returns by value, so each result is a copy that the next frame cannot
        // overwrite.
        return renderer.framebuffer().pixels();
    };
    // A new sprite is drawn directly, then from its cached copy: both ways
    // must come out the same under any split.
    build();
    std::vector<std::uint32_t> direct = render(1);
    std::vector<std::uint32_t> copies = render(1);
    // Starts over with new sprites, so that the first frame in 13 bands is compared with a direct
    // one and the second with one from copies.
    build();
    EXPECT_TRUE(render(13) == direct);
    EXPECT_TRUE(render(13) == copies);
}

TEST_F(RenderSpriteTest, FadeDarkensThroughBlackIntoTheNewScene) {
    add(solidTexture(576, 1024, kWhite), {288, 512});
    Scene* next = Scene::create();
    Sprite* green = Sprite::createWithTexture(solidTexture(576, 1024, kGreen));
    green->setPosition({288, 512});
    next->addChild(green);
    director().replaceScene(next, 1.0f);
    frames(15);  // a quarter through: the old scene at half brightness
    EXPECT_TRUE(pixelNear(px(10, 10), argb(255, 128, 128, 128), 2));
    frames(15);  // halfway: all black
    EXPECT_PIXEL(px(10, 10), kBlack);
    frames(15);  // three quarters: the new scene at half brightness
    EXPECT_TRUE(pixelNear(px(10, 10), argb(255, 0, 128, 0), 2));
    // The fade takes 60 frames; 45 have passed, so these 20 run beyond its end and the new scene
    // must stand at full brightness.
    frames(20);
    EXPECT_PIXEL(px(10, 10), kGreen);
}

// Draws one quad the way a particle system does.
class QuadNode : public Node {
public:
    Ref<Texture> texture;
    // The origin test sets no tint and expects the texture's own colours, so the default has to
    // leave them unchanged.
    Color4F tint;
    BlendFunc blend = kBlendPremultiplied;
    float rotation = 0;
    void draw(Renderer& r, const Affine& toTarget) override {
        double rad = rotation * 3.14159265358979 / 180;
        float c = float(std::cos(rad)), s = float(std::sin(rad));
        // The x axis goes to (c, -s), which with y pointing up makes a positive rotation
        // clockwise.
        Affine turn{c, -s, s, c, 0, 0};
        Affine centre{1, 0, 0, 1, -float(texture->width()) / 2, -float(texture->height()) / 2};
        // The rightmost transform applies first: the rectangle is moved so its middle is at the
        // origin, then turned, then placed by the node. With the first two swapped it would turn
        // about its corner.
        r.drawQuad(*texture, toTarget * turn * centre, {0, 0, float(texture->width()), float(texture->height())}, tint,
                   blend);
    }
};

TEST_F(RenderSpriteTest, QuadTintMultipliesEveryChannelAndBlends) {
    struct Case {
        const char* name;
        Color4F tint;
        BlendFunc blend;
        // Premultiplied blending gives source + background x (1 - alpha): grey at half is 127.5 +
        // 64, about 192. Additive keeps the whole background, so green becomes 128 + 64 = 192.
        std::uint32_t expected;  // over a mid-grey background, from a white texture
    } cases[] = {
        {"white leaves the texture", {1, 1, 1, 1}, kBlendPremultiplied, kWhite},
        {"grey fades", {0.5f, 0.5f, 0.5f, 0.5f}, kBlendPremultiplied, argb(255, 192, 192, 192)},
        {"red keeps only red", {1, 0, 0, 1}, kBlendPremultiplied, kRed},
        {"half red over grey", {0.5f, 0, 0, 0.5f}, kBlendPremultiplied, argb(255, 192, 64, 64)},
        {"additive", {0, 0.25f, 0, 0.25f}, kBlendAdditive, argb(255, 128, 192, 128)},
        {"straight-alpha pair counts as premultiplied", {1, 1, 1, 1}, {kBlendSrcAlpha, kBlendOneMinusSrcAlpha}, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        add(solidTexture(64, 64, argb(255, 128, 128, 128)), {100, 100});
        auto* q = createInitialised<QuadNode>();
        q->texture = solidTexture(8, 8, kWhite);
        q->tint = c.tint;
        q->blend = c.blend;
        q->setPosition({100, 100});
        scene->addChild(q);
        frames(1);
        EXPECT_TRUE(pixelNear(px(100, 924), c.expected, 1));
        // The quad covers x 96 to 104 and the grey sprite x 68 to 132, so this pixel shows that
        // the tint stays within the quad.
        EXPECT_PIXEL(px(110, 924), argb(255, 128, 128, 128));
    }
}

TEST_F(RenderSpriteTest, QuadLocalOriginIsTheRectanglesBottomLeft) {
    auto* q = createInitialised<QuadNode>();
    q->texture = fourByTwo();
    q->setPosition({100, 100});
    scene->addChild(q);
    frames(1);
    // Centred on (100, 100): texel A (top-left) at pixel (98, 923).
    EXPECT_PIXEL(px(98, 923), kRed);
    EXPECT_PIXEL(px(101, 924), argb(255, 128, 128, 128));
    q->rotation = 90;
    frames(1);
    // Centred, texel A spans x -2 to -1 and y 0 to 1. The clockwise turn takes it to x 0 to 1 and
    // y 1 to 2, which is pixel (100, 922).
    EXPECT_PIXEL(px(100, 922), kRed);
    EXPECT_EQ(countNot(kBlack), 8);
}

}  // namespace
