#pragma once
// Draws the scene tree with pixman into a target texture: the window's
// framebuffer, sized to the director's window, or a canvas of the caller's.
//
// Maps: the toTarget a node's draw() receives takes the node's points (y up)
// to target pixels (y down, origin at the top-left). For the window the
// design space fits the height: with s = windowHeightPx / 1024, design point
// (x, y) lands on pixel (x s, H - y s). A scene built for another window
// shape is fitted into the window instead and clipped to its rectangle
// (SceneFit). For a canvas one pixel is one point: point (x, y) lands on
// pixel (x, H - y).
//
// Drawing is recorded while nodes are visited and carried out by end(),
// split into horizontal bands drawn in parallel on large targets, sized so
// that each holds about the same work; the pixels are the same whatever the
// split.
//
// Speed: a sprite whose map to the target is a whole-pixel move is a plain
// blit; any other map (scale, flip, rotation) is drawn directly the first
// time and from a cached copy while it stays the same. Sprites snap to whole
// target pixels, so both ways give the same picture. Unturned quads are
// blitted from pre-scaled copies of their texture. A draw that a later
// opaque plain draw wholly covers is skipped.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteDrawCache.h"
#include "engine/render/Texture.h"

namespace engine {

class Director;
class Scene;
class Sprite;

class Renderer {
public:
    // The window renderer: renderFrame sizes the framebuffer to the window.
    Renderer();
    // Draws into the texture (a canvas) between begin() and end().
    explicit Renderer(Texture& target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to opaque black, draws the director's scene to show where it
    // fits the window, then the black overlay of a running fade.
    void renderFrame(Director& director);
    // The frame drawn last: a8r8g8b8 rows, top first, alpha 255 throughout.
    const Texture& framebuffer() const { return *target_; }
    // Writes the frame drawn last as an RGB PNG, atomically. False when no
    // frame was drawn yet or the file could not be written.
    bool saveFramebuffer(const std::string& path) const;

    // Draws recorded between begin() and end() are in the target when end()
    // returns.
    void begin();
    void end();
    bool isRecording() const { return recording_; }
    // Scene (or design) space to target pixels.
    Affine sceneToTarget() const;
    int width() const { return target_->width(); }
    int height() const { return target_->height(); }

    // Fills the whole target with a premultiplied colour; outside begin/end
    // it is done at once.
    void clear(Color4F color);
    // One sprite: its texture rectangle stretched over its content size,
    // flips, program, opacity (a uniform mask) and blend function.
    void drawSprite(Sprite& sprite, const Affine& toTarget);
    // A textured quad, as particles draw: texRect is in texture pixels (row
    // 0 at the top) and spans local points (0, 0) to (w, h) of the quad,
    // y up, so local (0, 0) is the rectangle's bottom-left corner; toTarget
    // maps those points to the target as for draw(). A particle of size
    // (sw, sh) at p turned by r degrees passes toTarget x translate(p) x
    // rotate(r) x scale(sw / w, sh / h) x translate(-w / 2, -h / 2). The tint
    // multiplies every channel (premultiplied: (a, a, a, a) fades, white is
    // unchanged). Quads are not snapped to pixels; unturned ones are drawn
    // from copies scaled to a quantised size and phase.
    void drawQuad(const Texture& texture, const Affine& toTarget, const Rect& texRect, Color4F tint,
                  BlendFunc blend);

    // Bands a target is split into; 0 chooses by target height and cores.
    void setBands(int bands) { bands_ = bands; }
    // Shortcuts on by default, off to compare pictures or time both ways:
    // skipping draws a later opaque draw hides (the picture is the same),
    // and quads blitted from copies the texture keeps already scaled to a
    // quantised size and phase (within 2 of the filtered draw per channel
    // nearly everywhere, see ScaledCopies).
    void setSkipHiddenDraws(bool skip) { list_.setSkipHidden(skip); }
    void setScaledQuads(bool scaled) { scaledQuads_ = scaled; }
    // Band parts of draws the last frame skipped as hidden.
    std::size_t skippedDraws() const { return list_.skipped(); }

private:
    struct Map;
    void record(DrawCommand command);
    void fill(pixman_op_t op, Color4F color);
    void blit(Texture& source, const PixelBox& view, int x, int y, pixman_op_t op, int alpha);
    void drawTransformed(Texture& source, const PixelBox& view, const Map& toTarget, pixman_repeat_t repeat,
                         pixman_op_t op, DrawCommand::Mask mask, Color4F maskColor);
    bool buildCopy(Texture& source, const PixelBox& view, const Map& linear, pixman_repeat_t repeat,
                   SpriteDrawCache::Slot& slot);
    PixelBox targetBox() const { return {0, 0, width(), height()}; }
    void ready(Scene& scene, const Affine& sceneToWindow);

    Ref<Texture> target_;
    SpriteDrawCache::Target kind_;
    DrawList list_;
    // Draws land only inside it: the target, or the scene's rectangle.
    PixelBox clip_;
    bool recording_ = false;
    int bands_ = 0;
    bool scaledQuads_ = true;
    // Set while the scene a fade will show is visited ahead: its sprites'
    // copies are made within this many pixels a frame, nothing is drawn.
    bool readying_ = false;
    long long readyBudget_ = 0;
};

}  // namespace engine
