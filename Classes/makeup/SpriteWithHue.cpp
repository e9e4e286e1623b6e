/*
 * Draws a sprite with its colours turned by a hue angle. Hue and colour changes both end in
 * updateColorMatrix, which builds a rotation from the angle, scales it by the alpha and hands it
 * to the sprite's program state. Both ways of initialising finish with initShader, which attaches
 * that state and fills in its first values.
 */
#include "makeup/SpriteWithHue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/render/HueProgram.h"

using namespace engine;

namespace {
void setRows(HueMat3 m, const float (&rows)[3][3]) { std::copy(&rows[0][0], &rows[0][0] + 9, &m[0][0]); }
}  // namespace

void xRotateMat(HueMat3 m, float rs, float rc) { setRows(m, {{1, 0, 0}, {0, rc, rs}, {0, -rs, rc}}); }
void yRotateMat(HueMat3 m, float rs, float rc) { setRows(m, {{rc, 0, -rs}, {0, 1, 0}, {rs, 0, rc}}); }
void zRotateMat(HueMat3 m, float rs, float rc) { setRows(m, {{rc, rs, 0}, {-rs, rc, 0}, {0, 0, 1}}); }

// Stores b times a, in that order. The product is gathered in t first, so c may be the same array
// as an input; hueMatrix relies on this when it passes m as both b and c.
void matrixMult(const HueMat3 a, const HueMat3 b, HueMat3 c) {
    float t[3][3];
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) t[y][x] = b[y][0] * a[0][x] + b[y][1] * a[1][x] + b[y][2] * a[2][x];
    setRows(c, t);
}

void hueMatrix(HueMat3 m, float rot) {
    float t[3][3];
    // Turn the grey axis onto z, rotate about z, turn it back.
    const float xrs = 1 / 1.4142135f, xrc = xrs;
    // As a row vector, grey (1, 1, 1) becomes (1, 0, 1.414) after this turn and (0, 0, 1.732)
    // after the next, so the turn about z leaves greys unchanged.
    xRotateMat(m, xrs, xrc);
    const float yrs = -1 / 1.7320508f;
    const float yrc = float(std::sqrt(2.0) / double(1.7320508f));
    yRotateMat(t, yrs, yrc);
    matrixMult(t, m, m);
    // At angle 0 this is the identity and the outer turns cancel, leaving colours unchanged up to
    // rounding. A full turn is about 6.283, so 6.5 gives the same hue as about 0.217.
    zRotateMat(t, float(std::sin(double(rot))), float(std::cos(double(rot))));
    matrixMult(t, m, m);
    yRotateMat(t, -yrs, yrc);
    matrixMult(t, m, m);
    xRotateMat(t, -xrs, xrc);
    matrixMult(t, m, m);
}

void premultiplyAlpha(HueMat3 m, float alpha) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) m[y][x] *= alpha;
}

SpriteWithHue* SpriteWithHue::create(const std::string& fileName) {
    return createInitialised<SpriteWithHue>(fileName);
}

SpriteWithHue* SpriteWithHue::createWithTexture(Texture* texture) {
    auto* sprite = new (std::nothrow) SpriteWithHue();
    if (!sprite) return nullptr;
    if (!sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool SpriteWithHue::init(const std::string& fileName) {
    if (!Sprite::init(fileName)) return false;
    setupDefaultSettings();
    initShader();
    return true;
}

bool SpriteWithHue::initWithTexture(Texture* texture) {
    if (!texture) {
        ENGINE_ASSERT(false, "Invalid texture for sprite");
        return false;
    }
    if (!Sprite::initWithTexture(texture)) return false;
    setupDefaultSettings();
    initShader();
    return true;
}

void SpriteWithHue::setHue(float angle) {
    hue_ = angle;
    updateColorMatrix();
}

void SpriteWithHue::initShader() {
    ProgramCache& cache = ProgramCache::instance();
    // The program is created once and shared through the cache, while each sprite gets its own
    // state and so its own angle and alpha.
    if (!cache.get(kHueProgram)) cache.add(kHueProgram, HueProgram::create());
    setProgramState(ProgramState::create(cache.get(kHueProgram)));
    // Fills the new state with the matrix and alpha.
    onColorChanged();
}

void SpriteWithHue::onColorChanged() {
    Sprite::onColorChanged();
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::updateColorMatrix() {
    // Rebuilt from the angle each time, since scaling the old matrix again would compound the
    // alpha.
    hueMatrix(matrix_, hue_);
    premultiplyAlpha(matrix_, getAlpha());
    // Handed over row by row as an untransposed upload, which the program
    // reads column by column: it applies the transpose of the stored matrix.
    // Before initShader there is no state yet and nothing to hand over.
    if (ProgramState* state = getProgramState()) {
        std::array<float, 9> upload;
        std::copy(&matrix_[0][0], &matrix_[0][0] + 9, upload.begin());
        state->setUniformMat3("u_hue", upload);
    }
}

void SpriteWithHue::updateAlpha() {
    if (ProgramState* state = getProgramState()) state->setUniformFloat("u_alpha", getAlpha());
}
