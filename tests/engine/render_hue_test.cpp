// The hue program: a test-local hue sprite builds its matrix and uniforms
// the way the game's does (colour hook: matrix, then alpha), and the
// engine's program must turn that into the right pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/HueProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "render_test_helpers.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

using Mat3 = float[3][3];

// Written for row vectors: a colour stands on the left of the matrix, so row i is the colour that
// channel i turns into. It takes a sine and a cosine instead of an angle; negating only the sine
// gives the inverse, which is how hueMatrix undoes its tilts.
void xRotateMat(Mat3 m, float rs, float rc) {
    float r[3][3] = {{1, 0, 0}, {0, rc, rs}, {0, -rs, rc}};
    std::copy(&r[0][0], &r[0][0] + 9, &m[0][0]);
}
void yRotateMat(Mat3 m, float rs, float rc) {
    float r[3][3] = {{rc, 0, -rs}, {0, 1, 0}, {rs, 0, rc}};
    std::copy(&r[0][0], &r[0][0] + 9, &m[0][0]);
}
void zRotateMat(Mat3 m, float rs, float rc) {
    float r[3][3] = {{rc, rs, 0}, {-rs, rc, 0}, {0, 0, 1}};
    std::copy(&r[0][0], &r[0][0] + 9, &m[0][0]);
}
// c := b x a
void matrixMult(const Mat3 a, const Mat3 b, Mat3 c) {
    // The product is gathered in a temporary because hueMatrix passes m as both b and c; writing
    // straight into c would overwrite entries of b still to be read. As a goes on the right, row
    // vectors meet it after everything m already holds.
    float t[3][3];
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) t[y][x] = b[y][0] * a[0][x] + b[y][1] * a[1][x] + b[y][2] * a[2][x];
    std::copy(&t[0][0], &t[0][0] + 9, &c[0][0]);
}
// Turns colours by rot radians about the grey diagonal (1, 1, 1): two tilts carry that diagonal
// onto z, a z rotation does the turn, and the tilts are undone in reverse order. The diagonal
// entries come out as (1 + 2 cos rot) / 3, so a half turn sends red to (-1/3, 2/3, 2/3).
void hueMatrix(Mat3 m, float rot) {
    float t[3][3];
    // Equal sine and cosine make a 45 degree tilt, which takes (1, 1, 1) to (1, 0, sqrt 2), into
    // the xz plane.
    const float xrs = 1 / 1.4142135f, xrc = xrs;
    xRotateMat(m, xrs, xrc);
    // This tilt takes (1, 0, sqrt 2) on to (0, 0, sqrt 3). Grey now lies on the z axis, so the z
    // rotation leaves it unchanged.
    const float yrs = -1 / 1.7320508f, yrc = float(std::sqrt(2.0) / 1.7320508f);
    yRotateMat(t, yrs, yrc);
    matrixMult(t, m, m);
    zRotateMat(t, float(std::sin(double(rot))), float(std::cos(double(rot))));
    matrixMult(t, m, m);
    yRotateMat(t, -yrs, yrc);
    matrixMult(t, m, m);
    xRotateMat(t, -xrs, xrc);
    matrixMult(t, m, m);
}

// Opacity reaches the program twice: as a factor on the whole matrix, which scales the colour
// channels, and as u_alpha for the alpha channel. Both must follow the same opacity, or the result
// is no longer premultiplied.
class HueSprite : public Sprite {
public:
    static HueSprite* create(Texture* texture) {
        auto* s = new HueSprite();
        s->initWithTexture(texture);
        s->autorelease();
        return s;
    }
    // The state has to be attached before the hook runs, since both update methods skip the upload
    // without one. The explicit hook call then delivers any hue or opacity that was set earlier.
    void initShader() {
        setProgramState(ProgramState::create(ProgramCache::instance().get(kHueProgram)));
        onColorChanged();
    }
    void setHue(float angle) {
        hue_ = angle;
        updateColorMatrix();
    }
    void onColorChanged() override {
        updateColorMatrix();
        updateAlpha();
    }

private:
    float alpha() const { return float(getOpacity() / 255.0); }
    void updateColorMatrix() {
        // The rotation is rebuilt from the angle each time, so the alpha factor lands on a fresh
        // matrix. Scaling the stored one again would compound: two updates at 0.5 would leave
        // 0.25.
        hueMatrix(matrix_, hue_);
        for (auto& row : matrix_)
            for (float& v : row) v *= alpha();
        // Uploaded row by row without transpose, as the game does; before
        // initShader the sprite has no program state and this is skipped.
        if (ProgramState* s = getProgramState()) {
            std::array<float, 9> upload;
            std::copy(&matrix_[0][0], &matrix_[0][0] + 9, upload.begin());
            s->setUniformMat3("u_hue", upload);
        }
    }
    void updateAlpha() {
        if (ProgramState* s = getProgramState()) s->setUniformFloat("u_alpha", alpha());
    }
    float hue_ = 0;
    Mat3 matrix_{};
};

class RenderHueTest : public testing_support::EngineTest {
protected:
    // One texel through a hue sprite at the angle, onto a transparent canvas.
    static std::uint32_t shaded(std::uint32_t texel, float angle, int opacity = 255) {
        // Over a transparent canvas nothing is blended in from below, so the pixel read back is
        // the shaded texel itself. The 2x2 sprite centred on (2, 2) covers pixels 1 and 2 on both
        // axes, which puts (1, 1) inside it.
        Ref<RenderTexture> canvas(RenderTexture::create(4, 4));
        Ref<HueSprite> s(HueSprite::create(solidTexture(2, 2, texel)));
        s->initShader();
        s->setOpacity(opacity);
        s->setHue(angle);
        s->setPosition({2, 2});
        canvas->begin();
        canvas->drawNode(s.get());
        canvas->end();
        return canvas->newImage().pixel(1, 1);
    }
};

constexpr float kPi = std::numbers::pi_v<float>;

// Negative channels must clamp to 0: the half turn gives red -1/3, 2/3, 2/3, hence 0, 170, 170.
// For the yellow case red reaches about 1.244, or 317 of 255, while green is 0.667 (170) and blue
// 0.089 (23).
TEST_F(RenderHueTest, AnglesTurnColoursAboutTheGreyAxis) {
    struct Case {
        const char* name;
        float angle;
        std::uint32_t in, out;
    } cases[] = {
        {"zero is the identity", 0, argb(255, 200, 100, 50), argb(255, 200, 100, 50)},
        {"zero keeps premultiplied texels", 0, argb(128, 100, 20, 0), argb(128, 100, 20, 0)},
        {"a third turn: red to green", 2 * kPi / 3, kRed, kGreen},
        {"a third turn: green to blue", 2 * kPi / 3, kGreen, kBlue},
        {"a third turn: blue to red", 2 * kPi / 3, kBlue, kRed},
        {"back a third: red to blue", -2 * kPi / 3, kRed, kBlue},
        {"half turn: red to two thirds cyan", kPi, kRed, argb(255, 0, 170, 170)},
        // Opaque yellow turned back a twelfth overshoots red; half
        // transparent, the channel must stop at its alpha, not at 255.
        {"an overshoot stops at full", -kPi / 6, argb(255, 255, 255, 0), argb(255, 255, 170, 23)},
        {"an overshoot stops at its alpha", -kPi / 6, argb(128, 128, 128, 0), argb(128, 128, 85, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(pixelNear(shaded(c.in, c.angle), c.out, 1));
    }
}

TEST_F(RenderHueTest, AnglesAreNotWrappedButRepeatEveryFullTurn) {
    for (std::uint32_t texel : {argb(255, 200, 100, 50), argb(200, 10, 150, 190)}) {
        // 6.8 radians is about 0.517 past a full turn, so the second angle is the same rotation by
        // a smaller number. The last check proves that the turn is visible at all, and that the
        // large angle was not treated as zero.
        std::uint32_t a = shaded(texel, 6.8f), b = shaded(texel, 6.8f - 2 * kPi);
        EXPECT_TRUE(pixelNear(a, b, 1)) << hex(a) << " vs " << hex(b);
        EXPECT_FALSE(pixelNear(a, texel, 8));
    }
}

// At angle zero the matrix is just the opacity factor, so the program's path and the ordinary
// opacity path must round alike. The opaque background makes the alpha result matter too, and the
// faint and clear texels probe the low end.
TEST_F(RenderHueTest, HalfOpaqueHueSpriteAtZeroMatchesAPlainSpritePixelForPixel) {
    const std::vector<std::uint32_t> texels = {kWhite, argb(255, 200, 100, 50), argb(128, 128, 0, 64),
                                               argb(77, 10, 70, 3), argb(1, 1, 0, 0), 0};
    const int n = int(texels.size());
    Ref<RenderTexture> canvas(RenderTexture::create(n, 2));
    canvas->clear(0.2f, 0.4f, 0.6f, 1);
    Ref<Sprite> plain(Sprite::createWithTexture(Texture::createWithPixels(n, 1, texels)));
    Ref<HueSprite> hue(HueSprite::create(Texture::createWithPixels(n, 1, texels)));
    hue->initShader();
    for (Sprite* s : {plain.get(), static_cast<Sprite*>(hue.get())}) {
        s->setAnchorPoint({0, 0});
        s->setOpacity(128);
    }
    // The plain sprite goes one unit up, which is image row 0 because images count from the top.
    // The hue sprite stays at the origin and fills row 1.
    plain->setPosition({0, 1});
    canvas->begin();
    canvas->drawNode(plain.get());
    canvas->drawNode(hue.get());
    canvas->end();
    Image image = canvas->newImage();
    for (int x = 0; x < n; ++x) EXPECT_PIXEL(image.pixel(x, 1), image.pixel(x, 0)) << "texel " << x;
}

TEST_F(RenderHueTest, OpacityRidesInTheMatrixAndAlphaTogether) {
    EXPECT_PIXEL(shaded(kWhite, 1.0f, 0), 0);
    Ref<HueSprite> s(HueSprite::create(solidTexture(2, 2, kWhite)));
    s->initShader();
    // 51 / 255 is exactly 0.2. No other call follows, so the uniforms can only be current if
    // setOpacity runs the colour hook.
    s->setOpacity(51);
    ProgramState* state = s->getProgramState();
    EXPECT_FLOAT_EQ(state->uniformFloat("u_alpha"), 0.2f);
    EXPECT_NEAR(state->uniformMat3("u_hue")[0], 0.2f, 1e-6);
    s->setHue(kPi);  // keeps the alpha factor: reads the opacity again
    EXPECT_NEAR(state->uniformMat3("u_hue")[0], 0.2f * (1 + 2 * std::cos(kPi)) / 3, 1e-6);
}

TEST_F(RenderHueTest, UniformsTheProgramLacksAreHarmless) {
    // The colour hook runs before the program is attached.
    Ref<HueSprite> early(HueSprite::create(solidTexture(2, 2, kWhite)));
    // With no state yet, the hook only updates the sprite's own matrix. The value read below
    // therefore comes from the hook call inside initShader.
    early->setOpacity(100);
    early->initShader();
    EXPECT_FLOAT_EQ(early->getProgramState()->uniformFloat("u_alpha"), 100 / 255.0f);

    ProgramState* state = early->getProgramState();
    // A refused set must return false and leave the stored values alone, whether the name is
    // unknown or the type does not match. Reading an unknown float gives 0.
    const auto before = state->uniformMat3("u_hue");
    EXPECT_FALSE(state->setUniformFloat("u_missing", 1));
    EXPECT_FALSE(state->setUniformFloat("u_hue", 1));  // wrong type
    EXPECT_FALSE(state->setUniformMat3("u_alpha", {}));
    EXPECT_EQ(state->uniformMat3("u_hue"), before);
    EXPECT_FLOAT_EQ(state->uniformFloat("u_alpha"), 100 / 255.0f);
    EXPECT_FLOAT_EQ(state->uniformFloat("u_missing"), 0);
}

TEST_F(RenderHueTest, OneSharedProgramWithAStatePerSprite) {
    ShaderProgram* program = ProgramCache::instance().get(kHueProgram);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(ProgramCache::instance().get("hue_program"), program);
    EXPECT_EQ(ProgramCache::instance().get("no_such_program"), nullptr);
    Ref<HueSprite> a(HueSprite::create(solidTexture(2, 2, kRed)));
    Ref<HueSprite> b(HueSprite::create(solidTexture(2, 2, kRed)));
    a->initShader();
    b->initShader();
    EXPECT_EQ(a->getProgramState()->program(), b->getProgramState()->program());
    EXPECT_NE(a->getProgramState(), b->getProgramState());
    // Only one sprite is turned. Were the uniforms held by the shared program, the other sprite
    // would turn with it and the two matrices would be equal.
    a->setHue(2 * kPi / 3);
    EXPECT_NE(a->getProgramState()->uniformMat3("u_hue"), b->getProgramState()->uniformMat3("u_hue"));
}

TEST_F(RenderHueTest, TintedCopyIsMadeOnlyWhenAValueOrTheTextureChanges) {
    Ref<Texture> texture(solidTexture(8, 8, kRed));
    Ref<HueSprite> s(HueSprite::create(texture.get()));
    s->initShader();
    ProgramState* state = s->getProgramState();
    Texture* copy = state->shadedTexture(*texture);
    // The version is saved as a number because a later call may return the same texture object
    // with new contents; comparing pointers would not show that it was redone.
    const std::uint64_t version = copy->version();
    EXPECT_EQ(state->shadedTexture(*texture), copy);
    EXPECT_EQ(copy->version(), version);

    s->setHue(2 * kPi / 3);
    Texture* turned = state->shadedTexture(*texture);
    EXPECT_NE(turned->version(), version);
    EXPECT_PIXEL(turned->pixel(0, 0), kGreen);
    const std::uint64_t turnedVersion = turned->version();
    s->setHue(2 * kPi / 3);  // the same values again: nothing to redo
    EXPECT_EQ(state->shadedTexture(*texture)->version(), turnedVersion);

    // Changing the source pixels must also bring a new copy. The state still holds the third turn,
    // so blue now comes out red.
    texture->mutablePixels().assign(64, kBlue);
    EXPECT_PIXEL(state->shadedTexture(*texture)->pixel(0, 0), kRed);
}

// A program of the game's own, added to the cache by name.
class InvertProgram : public ShaderProgram {
public:
    bool init() { return true; }
    // Inverts within the texel's alpha, so the result stays premultiplied. The single subtraction
    // handles three channels at once and relies on no channel exceeding alpha; a larger one would
    // borrow from its neighbour. Opaque red gives 0xffffff - 0xff0000, which is cyan.
    void shade(const std::uint32_t* in, std::uint32_t* out, std::size_t count, const float*) const override {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t a = in[i] >> 24;
            out[i] = (a << 24) | ((a * 0x010101u - (in[i] & 0xffffffu)) & 0xffffffu);
        }
    }
};

TEST_F(RenderHueTest, ProgramsAddedByNameDrawWithTheSpritesOpacity) {
    ProgramCache::instance().add("invert", createInitialised<InvertProgram>());
    Ref<RenderTexture> canvas(RenderTexture::create(4, 4));
    Ref<Sprite> s(Sprite::createWithTexture(solidTexture(4, 4, kRed)));
    s->setProgramState(ProgramState::create(ProgramCache::instance().get("invert")));
    s->setPosition({2, 2});
    s->setOpacity(128);
    EXPECT_FALSE(s->getProgramState()->setUniformMat3("u_hue", {}));
    canvas->begin();
    canvas->drawNode(s.get());
    canvas->end();
    // The program turns red into opaque cyan and knows nothing of opacity, so the factor 128/255
    // has to be applied by the drawing code, to colour and alpha alike.
    EXPECT_PIXEL(canvas->newImage().pixel(0, 0), argb(128, 0, 128, 128));
    // The cache outlives this test, so the entry is taken out again; adding null under a name
    // makes later lookups return null.
    ProgramCache::instance().add("invert", nullptr);
    EXPECT_EQ(ProgramCache::instance().get("invert"), nullptr);
}

}  // namespace
