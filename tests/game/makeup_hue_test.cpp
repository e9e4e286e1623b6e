// The game's hue sprite on pixels (through the engine's shared program), its
// matrix arithmetic against the closed form, and the hue slider set-up that
// the make-up and the dress-up levels build their tinting on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/base/FileUtils.h"
#include "engine/driver/NodeDump.h"
#include "engine/render/HueProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/render_test_helpers.h"
#include "makeup/HueSlider.h"
#include "makeup/SpriteWithHue.h"
#include "support/GameTest.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class HueSpriteTest : public testing_support::GameTest {
protected:
    // The sprite's centre texel drawn onto a canvas cleared to `under`.
    static std::uint32_t drawn(SpriteWithHue* s, std::uint32_t under = 0) {
        // A 2 x 2 sprite centred at (2, 2) covers pixels 1 and 2 of the 4 x 4 canvas on both axes,
        // so the pixel read at (1, 1) lies inside it. `under` is packed as alpha, red, green, blue
        // from the top byte down, while clear() takes alpha last; the default 0 is a fully
        // transparent canvas.
        Ref<RenderTexture> canvas(RenderTexture::create(4, 4));
        canvas->clear(float((under >> 16) & 0xff) / 255, float((under >> 8) & 0xff) / 255,
                      float(under & 0xff) / 255, float(under >> 24) / 255);
        s->setPosition({2, 2});
        canvas->begin();
        canvas->drawNode(s);
        canvas->end();
        return canvas->newImage().pixel(1, 1);
    }
    // Every texel has the same colour, so the pixel read back depends only on the tint, the
    // opacity and the backdrop, not on where the texture is sampled.
    static SpriteWithHue* solid(std::uint32_t texel) { return SpriteWithHue::createWithTexture(solidTexture(2, 2, texel)); }
};

TEST_F(HueSpriteTest, AnglesTurnTheDrawnColours) {
    // The half turn shows the clamping: at pi the diagonal factor is (1 - 2) / 3 = -1/3, which
    // draws as 0, and the other two are 2/3, so full red becomes 0, 170, 170.
    struct Case {
        const char* name;
        float angle;
        std::uint32_t in, out;
    } cases[] = {
        {"a new sprite draws unchanged", 0, argb(255, 200, 100, 50), argb(255, 200, 100, 50)},
        {"a third turn: red to green", 2 * kPi / 3, kRed, kGreen},
        {"a third turn: green to blue", 2 * kPi / 3, kGreen, kBlue},
        {"a third turn: blue to red", 2 * kPi / 3, kBlue, kRed},
        {"back a third: red to blue", -2 * kPi / 3, kRed, kBlue},
        {"half a turn: red to two thirds cyan", kPi, kRed, argb(255, 0, 170, 170)},
        {"a full turn more changes nothing", 2 * kPi / 3 + 2 * kPi, kRed, kGreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SpriteWithHue> s(solid(c.in));
        // Angle 0 skips the call, so the first case checks the state a sprite has straight after
        // creation rather than the result of setHue(0).
        if (c.angle != 0) s->setHue(c.angle);
        // The angle is kept as given and not wrapped: the last case must read back 2 pi / 3 + 2 pi
        // although it draws like 2 pi / 3.
        EXPECT_FLOAT_EQ(s->getHue(), c.angle);
        EXPECT_TRUE(pixelNear(drawn(s.get()), c.out, 1));
    }
}

TEST_F(HueSpriteTest, OpacityIsAppliedOnceAndFollowsEveryChange) {
    // Half opaque at angle 0 over a backdrop: exactly what a plain sprite of
    // that opacity draws (applied twice, the colour would be a quarter).
    const std::uint32_t under = argb(255, 40, 80, 160), texel = argb(255, 200, 100, 50);
    Ref<Sprite> plain(Sprite::createWithTexture(solidTexture(2, 2, texel)));
    plain->setOpacity(128);
    Ref<RenderTexture> canvas(RenderTexture::create(4, 4));
    // These are the bytes of `under`, so the plain sprite and the hue sprite blend over the same
    // backdrop.
    canvas->clear(40 / 255.0f, 80 / 255.0f, 160 / 255.0f, 1);
    plain->setPosition({2, 2});
    canvas->begin();
    canvas->drawNode(plain.get());
    canvas->end();
    Ref<SpriteWithHue> hue(solid(texel));
    hue->setOpacity(128);
    EXPECT_PIXEL(drawn(hue.get(), under), canvas->newImage().pixel(1, 1));

    // setHue keeps the opacity in the matrix; opacity 0 draws nothing.
    hue->setHue(2 * kPi / 3);
    // Row 0, column 1 is the share of red that goes to green. At a third of a turn it is 0.5 + 0.5
    // = 1, so the entry must equal the opacity alone, 128 / 255 or about 0.502.
    EXPECT_NEAR(hue->colorMatrix()[0][1], 128 / 255.0f * (1 - std::cos(2 * kPi / 3)) / 3 +
                                              128 / 255.0f * std::sin(2 * kPi / 3) / std::sqrt(3.0f), 1e-5);
    hue->setOpacity(0);
    EXPECT_PIXEL(drawn(hue.get(), under), under);
    // Opacity 0 wipes the matrix entries, so the angle cannot be recovered from them; the sprite
    // has to store it separately for a later fade-in to bring the same tint back.
    for (float v : {hue->colorMatrix()[0][0], hue->colorMatrix()[1][2], hue->getProgramState()->uniformFloat("u_alpha")})
        EXPECT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(hue->getHue(), 2 * kPi / 3);

    // A fade changes matrix and alpha together at every step.
    Scene* scene = Scene::create();
    // The action only advances on a node in the running scene. The fade starts from the opacity 0
    // set above, so half of its one second leaves alpha near 0.5; the wide bounds allow for frame
    // timing.
    director().runWithScene(scene);
    scene->addChild(hue.get());
    hue->runAction(FadeTo::create(1.0f, 255));
    seconds(0.5);
    float alpha = hue->getAlpha();
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 0.7f);
    EXPECT_FLOAT_EQ(hue->getProgramState()->uniformFloat("u_alpha"), alpha);
    EXPECT_NEAR(hue->getProgramState()->uniformMat3("u_hue")[0], alpha * (1 + 2 * std::cos(2 * kPi / 3)) / 3, 1e-5);
}

TEST_F(HueSpriteTest, MatrixMatchesTheRotationAboutTheGreyAxis) {
    // The angles include both ends of the slider's allowed range, 0.2 and 6.5, its full maximum
    // 6.8, which is past a whole turn, and a negative angle.
    for (float rot : {0.0f, 0.2f, 1.0f, 2 * kPi / 3, kPi, 6.5f, 6.8f, -1.3f}) {
        SCOPED_TRACE(rot);
        float m[3][3];
        hueMatrix(m, rot);
        const float a = (1 + 2 * std::cos(rot)) / 3;
        const float b = (1 - std::cos(rot)) / 3 + std::sin(rot) / std::sqrt(3.0f);
        const float c = (1 - std::cos(rot)) / 3 - std::sin(rot) / std::sqrt(3.0f);
        // Rows are input channels and columns are output channels. Each row is the one above
        // shifted right by one, and a + b + c = 1, so greys keep their value at every angle.
        const float rows[3][3] = {{a, b, c}, {c, a, b}, {b, c, a}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_NEAR(m[y][x], rows[y][x], 2e-6) << y << "," << x;
    }
    // The product may land in either operand.
    float a[3][3], b[3][3], into[3][3];
    // The arguments are the sine and then the cosine; 0.6, 0.8 and 0.28, 0.96 are exact pairs
    // whose squares add up to 1.
    zRotateMat(a, 0.6f, 0.8f);
    xRotateMat(b, 0.28f, 0.96f);
    // The separate result has to be computed first, because the next call overwrites `a`, one of
    // its own operands.
    matrixMult(a, b, into);
    matrixMult(a, b, a);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_FLOAT_EQ(a[y][x], into[y][x]);
    // The order shows in this entry: b x a gives -0.576, while a x b would give -0.6.
    EXPECT_FLOAT_EQ(into[1][0], 0.96f * -0.6f + 0.28f * 0.0f);  // b x a, not a x b
}

TEST_F(HueSpriteTest, SpritesShareTheProgramAndKeepTheirOwnAngles) {
    Ref<SpriteWithHue> a(SpriteWithHue::create("makeup_lips_1.png"));
    Ref<SpriteWithHue> b(SpriteWithHue::create("makeup_lips_1.png"));
    // The program is shared but the uniforms live in each sprite's program state. With a shared
    // state, turning one sprite would turn the other as well.
    EXPECT_EQ(a->getProgramState()->program(), ProgramCache::instance().get("hue_program"));
    EXPECT_EQ(a->getProgramState()->program(), b->getProgramState()->program());
    EXPECT_NE(a->getProgramState(), b->getProgramState());
    a->setHue(1.5f);
    EXPECT_FLOAT_EQ(b->getHue(), 0);
    EXPECT_NE(a->getProgramState()->uniformMat3("u_hue"), b->getProgramState()->uniformMat3("u_hue"));

    // A cache without the program gets it back from the first new sprite.
    ProgramCache::instance().add(kHueProgram, nullptr);
    Ref<SpriteWithHue> c(solid(kRed));
    ASSERT_NE(ProgramCache::instance().get(kHueProgram), nullptr);
    c->setHue(2 * kPi / 3);
    EXPECT_TRUE(pixelNear(drawn(c.get()), kGreen, 1));
}

TEST_F(HueSpriteTest, MissingImagesDrawThePlaceholderAndNullTexturesFail) {
    // The capture has to exist before the calls whose messages it checks.
    LogCapture logs;
    Ref<SpriteWithHue> s(SpriteWithHue::create("no_such_part.png"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getFileName(), "no_such_part.png");
    EXPECT_GT(s->getContentSize().width, 0);
    EXPECT_NE(s->getProgramState(), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithTexture(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("Invalid texture for sprite"));
}

TEST_F(HueSpriteTest, TheNodeDumpCarriesTheAngle) {
    Ref<SpriteWithHue> s(SpriteWithHue::create("makeup_eyes_1.png"));
    s->setHue(0.75f);
    std::string json = dumpNodeTree(s.get());
    EXPECT_NE(json.find(R"("class":"SpriteWithHue")"), std::string::npos) << json;
    // The surrounding text pins the place of the angle too: right after a closing array and before
    // the children. 0.75 is exact in binary, so it prints without rounding digits.
    EXPECT_NE(json.find(R"(],"hue":0.75,"children")"), std::string::npos) << json;
}

// ---------------------------------------------------------------- slider

class HueSliderTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        director().runWithScene(scene = Scene::create());
        scene->addChild(layer = Layer::create());
        frames(1);
    }
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    int calls = 0;
    // Lies below the slider's range, so a callback that never ran cannot pass for a reported
    // value.
    float last = -1;
    Slider* build(HueSliderSetup setup) {
        return addHueSlider(layer, setup, [this](Slider* s) {
            ++calls;
            last = s->getValue();
        });
    }
};

TEST_F(HueSliderTest, BuiltParkedUprightAndSilentInEitherShape) {
    const Vec2 ratio{0.75f, 1};
    struct Case {
        bool swap;
        Vec2 parked, scale;
    } cases[] = {{false, {5000, 5000}, {0.75f, 1}}, {true, {50000, 50000}, {1, 0.75f}}};
    // Swapping the axes exchanges only the scale factors; the parked position is multiplied by the
    // ratio the same way in both cases, so 5000 becomes 3750 across and stays 5000 up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swap ? "axes swapped" : "axes as built");
        Slider* s = build({c.parked, ratio, c.swap});
        EXPECT_EQ(s->getParent(), layer);
        EXPECT_EQ(s->getLocalZOrder(), 40);
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 1));
        EXPECT_EQ(s->getPosition(), Vec2(c.parked.x * 0.75f, c.parked.y));
        EXPECT_EQ(s->getRotation(), 90);
        EXPECT_EQ(s->getScaleX(), c.scale.x);
        EXPECT_EQ(s->getScaleY(), c.scale.y);
        EXPECT_FLOAT_EQ(s->getMinimumValue(), 0);
        EXPECT_FLOAT_EQ(s->getMaximumValue(), 6.8f);
        EXPECT_FLOAT_EQ(s->getMinimumAllowedValue(), 0.2f);
        EXPECT_FLOAT_EQ(s->getMaximumAllowedValue(), 6.5f);
        EXPECT_FLOAT_EQ(s->getValue(), 0.2f);
        // The counter is shared by both cases, so it also proves that setting the starting value
        // of 0.2 during the build reports nothing.
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(s->getTrack()->getFileName(), "hue_slider.png");
        EXPECT_EQ(s->getProgressBar()->getFileName(), "hue_slider.png");
        EXPECT_EQ(s->getThumb()->getFileName(), "hue_slider_scroll_btn_sel.png");
    }
}

TEST_F(HueSliderTest, CodeReachesTheWholeRangeTheFingerOnlyTheInnerOne) {
    // The images must be written before the slider is built from them. A 400 x 30 track turned by
    // 90 degrees is clearly taller than wide, which the touches below rely on.
    testing_support::writeOpaquePng(FileUtils::join(tempDir(), "hue_slider.png"), 400, 30);
    testing_support::writeOpaquePng(FileUtils::join(tempDir(), "hue_slider_scroll_btn_sel.png"), 40, 40);
    Slider* s = build({{5000, 5000}, {1, 1}, false});
    // setValue() clamps to 0 .. 6.8, not to the narrower allowed range: -3 gives 0 and 9 gives
    // 6.8, and the callback receives the clamped value.
    for (auto [set, want] : {std::pair{0.0f, 0.0f}, {6.8f, 6.8f}, {-3.0f, 0.0f}, {9.0f, 6.8f}}) {
        s->setValue(set);
        EXPECT_FLOAT_EQ(last, want) << set;
    }
    EXPECT_EQ(calls, 4);

    // Standing upright at (100, 512), the minimum end is at the top.
    s->setPosition(100, 512);
    frames(1);
    Rect box = s->getBoundingBox();
    ASSERT_GT(box.size.height, box.size.width);
    const float x = box.midX();
    down(x, box.maxY() - 1);
    EXPECT_NEAR(last, 0.2f, 1e-6);  // clamped: the finger cannot reach 0
    // The middle of the track is half of the full range, 6.8 / 2 = 3.4, which shows that the
    // finger's position maps onto 0 .. 6.8 and is clamped to 0.2 .. 6.5 afterwards.
    move(x, box.midY());
    EXPECT_NEAR(last, 3.4f, 0.1f);
    // The drag began on the slider, so it keeps following a finger 40 points past the bottom end
    // and holds at the allowed maximum.
    move(x, box.minY() - 40);
    EXPECT_NEAR(last, 6.5f, 1e-6);
    up(x, box.minY() - 40);
    EXPECT_NEAR(s->getValue(), 6.5f, 1e-6);
}

TEST_F(HueSliderTest, TintingGoesToTheTargetPartAndItsGlobal) {
    Ref<SpriteWithHue> eyes(SpriteWithHue::create("e.png")), lips(SpriteWithHue::create("l.png"));
    float eyesAngle = 0, lipsAngle = 0;
    // Value-initialised, so slots that are not filled below hold null pointers, which
    // tintHuePart() must tolerate.
    HueParts parts{};
    parts[1] = {eyes.get(), &eyesAngle};
    parts[4] = {lips.get(), &lipsAngle};
    LogCapture logs;
    tintHuePart(parts, 1, 2.5f);
    tintHuePart(parts, 4, 0.2f);
    // These targets have no part here. The calls must leave both sprites and both angles as they
    // were, yet each still writes its log line, which makes five in all.
    tintHuePart(parts, 0, 6.0f);
    tintHuePart(parts, 5, 6.0f);
    tintHuePart(parts, 2, 6.0f);  // a target the scene left empty
    EXPECT_FLOAT_EQ(eyes->getHue(), 2.5f);
    EXPECT_FLOAT_EQ(eyesAngle, 2.5f);
    EXPECT_FLOAT_EQ(lips->getHue(), 0.2f);
    EXPECT_FLOAT_EQ(lipsAngle, 0.2f);
    EXPECT_EQ(logs.count("Slide Method Value St =====  "), 5);
    EXPECT_TRUE(logs.contains("Slide Method Value St =====  2.500000"));
}

}  // namespace
