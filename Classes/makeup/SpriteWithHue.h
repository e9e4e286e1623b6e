#pragma once
// A sprite drawn through the shared colour-rotation program ("hue_program"):
// one angle in radians turns every pixel's colour about the grey axis, so
// one image of a face part or a garment can be shown in any hue. The make-up
// and the dress-up levels both build their tintable parts from it.
//
// The matrix is rebuilt only when the angle or the opacity changes, never per
// frame, and it carries the opacity: the program ignores the vertex colour,
// so a colour tint set on the sprite shows nothing.
#include <string>

#include "engine/scene/Sprite.h"

// 3 x 3 matrices stored row by row. Each rotation overwrites all of m with
// the rotation whose sine and cosine are rs and rc.
using HueMat3 = float[3][3];
void xRotateMat(HueMat3 m, float rs, float rc);
void yRotateMat(HueMat3 m, float rs, float rc);
void zRotateMat(HueMat3 m, float rs, float rc);
// c := b x a; c may be a or b.
void matrixMult(const HueMat3 a, const HueMat3 b, HueMat3 c);
// The rotation by rot radians about (1, 1, 1), with no luminance correction;
// rot is not wrapped, so rot and rot + 2 pi give the same matrix.
void hueMatrix(HueMat3 m, float rot);
void premultiplyAlpha(HueMat3 m, float alpha);

class SpriteWithHue : public engine::Sprite {
public:
    // Never null: a missing or unreadable image draws the placeholder, as
    // every sprite does, so a missing asset cannot break a scene.
    static SpriteWithHue* create(const std::string& fileName);
    // Null for a null texture.
    static SpriteWithHue* createWithTexture(engine::Texture* texture);
    using Sprite::init;
    bool init(const std::string& fileName);
    bool initWithTexture(engine::Texture* texture);
    const char* className() const override { return "SpriteWithHue"; }

    // Stores the angle and rebuilds the matrix at once (with the current
    // opacity).
    void setHue(float angle);
    float getHue() const { return hue_; }
    // The displayed opacity as 0..1.
    float getAlpha() const { return float(getOpacity()) / 255.0f; }
    // The matrix as stored (row by row): the hue matrix times the alpha.
    const HueMat3& colorMatrix() const { return matrix_; }

    // Opacity changes (its own, every step of a fade) rebuild matrix and alpha.
    void onColorChanged() override;
    std::vector<std::pair<const char*, double>> dumpValues() const override { return {{"hue", hue_}}; }

private:
    void setupDefaultSettings() { hue_ = 0; }
    void initShader();
    void updateColorMatrix();
    void updateAlpha();

    float hue_ = 0;
    HueMat3 matrix_{};
};
