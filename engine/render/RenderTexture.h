#pragma once
// A canvas: a texture of its own, one pixel per point, that nodes are drawn
// into and that shows itself as a sprite (centred on its position, drawn
// premultiplied like any sprite). Canvas pixel (x, y) shows the scene point
// (x, y), so a canvas at the visible centre with the visible size covers
// the screen exactly. Every draw is finished when end() returns, so a canvas
// can be drawn inside a scene's init or a touch handler and read at once.
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

class RenderTexture : public Sprite {
public:
    // width x height points, all pixels zero; null for a size outside
    // 1 .. 16384.
    static RenderTexture* create(int width, int height);
    using Sprite::init;
    bool init(int width, int height);
    const char* className() const override { return "RenderTexture"; }

    // Sets every pixel to the colour as given, taken as premultiplied: (0,
    // 0, 0, 1) is opaque black, (0, 0, 0, 0) empties the canvas.
    void clear(float r, float g, float b, float a);
    void begin();
    // Draws the node and its subtree as the scene would: its scene
    // transform, its and its children's visibility, opacity and blend.
    // Only between begin() and end().
    void drawNode(Node* node);
    void end();

    // A copy of the pixels, row 0 at the top (the canvas's top edge).
    Image newImage() const;
    const Texture& canvas() const { return *canvas_; }

private:
    Ref<Texture> canvas_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
