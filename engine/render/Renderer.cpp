#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/BlendOps.h"
#include "engine/render/PictureFile.h"
#include "engine/render/ScaledCopies.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Affine maps in double precision: float maps lose whole pixels far out.
struct Renderer::Map {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Map from(const Affine& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    // The right-hand map is applied first: in toTarget * texelToLocal a texel goes to local space,
    // then to the target.
    Map operator*(const Map& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    LinearMap linear() const { return {a, b, c, d}; }
    bool isIdentityLinear() const {
        constexpr double e = 1e-6;
        return std::fabs(a - 1) < e && std::fabs(b) < e && std::fabs(c) < e && std::fabs(d - 1) < e;
    }
    bool isAxisAligned() const { return std::fabs(b) < 1e-6 && std::fabs(c) < 1e-6; }
    // Whole target pixels touched by the view's rectangle under this map.
    PixelBox cover(const PixelBox& view) const {
        const double xs[2] = {0, double(view.width())}, ys[2] = {0, double(view.height())};
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (double x : xs)
            for (double y : ys) {
                double px = a * x + c * y + tx, py = b * x + d * y + ty;
                x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            }
        // A hair of slack keeps float noise from adding a row or column;
        // the clamp keeps parked nodes far out inside int range.
        auto lo = [](double v) { return int(std::floor(std::clamp(v + 1e-4, -1e9, 1e9))); };
        // A right edge at 13.00002 gives ceil(13.00002 - 0.0001) = 13, not 14, while one at 13.4
        // still gives 14.
        auto hi = [](double v) { return int(std::ceil(std::clamp(v - 1e-4, -1e9, 1e9))); };
        return {lo(x0), lo(y0), hi(x1), hi(y1)};
    }
    // The pixman transform from target pixels back to view texels.
    pixman_transform_t inverseTransform() const {
        // Pixman asks for each target pixel which texel it shows, hence the inverse. It exists
        // only for a non-zero determinant, which callers check against kSingular first.
        pixman_f_transform f{};
        f.m[0][0] = a, f.m[0][1] = c, f.m[0][2] = tx;
        f.m[1][0] = b, f.m[1][1] = d, f.m[1][2] = ty;
        f.m[2][2] = 1;
        pixman_f_transform inv;
        pixman_f_transform_invert(&inv, &f);
        pixman_transform_t t;
        pixman_transform_from_pixman_f_transform(&t, &inv);
        return t;
    }
};

namespace {
constexpr double kSingular = 1e-9;
// Copies bigger than this many target areas are never kept.
constexpr long long kMaxCopyTargets = 4;
// Rows of a sprite copy filled as one job.
constexpr int kCopyRows = 64;
// Pixels readied a frame for the scene a fade will show: a quarter of a
// screen at 1080 x 1920, a fraction of a frame on the workers; the fade's
// first half has some thirty frames, a scene needs some ten screens.
constexpr long long kReadyPixelsPerFrame = 500'000;

// Clamped before scaling so the cast cannot wrap; 0.5 becomes lround(32767.5) = 32768.
std::uint16_t channel(float v) { return std::uint16_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); }
pixman_color_t pixmanColor(Color4F c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The texture rectangle as whole texels inside the texture.
PixelBox texelBox(const Rect& r, const Texture& t) {
    // Edges are rounded rather than the size, so neighbouring rectangles that share an edge at
    // 10.6 both put it at 11, with no gap or overlap.
    PixelBox box{int(std::lround(r.minX())), int(std::lround(r.minY())), int(std::lround(r.maxX())),
                 int(std::lround(r.maxY()))};
    return box.intersect({0, 0, t.width(), t.height()});
}

// Drawn plainly over anything, an opaque source replaces it: a copy, which
// pixman does much faster than blending.
// A source still decoding is blended: the same pixels, and no wait for it.
pixman_op_t plainOp(pixman_op_t op, const Texture& source, int alpha) {
    return op == PIXMAN_OP_OVER && alpha == 255 && !source.isDecoding() && source.isOpaque() ? PIXMAN_OP_SRC : op;
}
}  // namespace

Renderer::Renderer() : target_(Texture::createOwned(0, 0, {})), kind_(SpriteDrawCache::kWindow) {}

Renderer::Renderer(Texture& target) : target_(&target), kind_(SpriteDrawCache::kCanvas) {}

Renderer::~Renderer() = default;

Affine Renderer::sceneToTarget() const {
    // Scene y points up and rows run down: on a canvas 100 high, scene y 0 lands on the bottom
    // edge, 100, and y 100 on the top edge, 0.
    float s = kind_ == SpriteDrawCache::kWindow ? float(height()) / Director::kDesignHeight : 1.0f;
    return {s, 0, 0, -s, 0, float(height())};
}

void Renderer::renderFrame(Director& director) {
    int w = director.windowWidthPx(), h = director.windowHeightPx();
    if (target_->width() != w || target_->height() != h) target_ = Texture::createOwned(w, h, {});
    begin();
    clear({0, 0, 0, 1});
    if (Scene* scene = director.sceneToDraw()) {
        // Nodes parked beside a scene shown with bars must stay out of view.
        const SceneFit fit = director.fitOf(*scene);
        clip_ = PixelBox{fit.x0, fit.y0, fit.x1, fit.y1}.intersect(targetBox());
        scene->visit(*this, fit.sceneToWindow());
        clip_ = targetBox();
    }
    if (float fade = director.fadeAlpha(); fade > 0) fill(PIXMAN_OP_OVER, {0, 0, 0, fade});
    if (Scene* next = director.sceneToPrepare()) ready(*next, director.fitOf(*next).sceneToWindow());
    end();
}

bool Renderer::saveFramebuffer(const std::string& path) const {
    if (width() == 0 || height() == 0) {
        logTagged("renderer", "no frame drawn yet, nothing saved to %s", path.c_str());
        return false;
    }
    return writePngFile(Image{width(), height(), target_->pixels()}, path, false);
}

void Renderer::begin() {
    ENGINE_ASSERT(!recording_, "renderer begin() while already drawing");
    list_.clear();
    clip_ = targetBox();
    recording_ = true;
}

void Renderer::end() {
    ENGINE_ASSERT(recording_, "renderer end() without begin()");
    recording_ = false;
    int bands = bands_ > 0 ? bands_ : (height() >= 256 ? 2 * BandWorkers::shared().threads() : 1);
    // A canvas drawn from images still decoding (a snapshot made while a
    // scene is built), or not drawn into before (its first clear), is drawn
    // once its pixels are wanted: for a new scene, while the fade readies it
    // or when it first shows.
    const bool keep = kind_ == SpriteDrawCache::kCanvas && list_.readsOnlyFiles() &&
                      (target_->hasKeptDraws() || target_->version() == 0 || list_.waitsForDecoding());
    if (keep) {
        auto list = std::make_shared<DrawList>(std::move(list_));
        target_->keepDraws(
            [list, target = target_.get(), bands] {
                list->settleSources();
                list->execute(*target, bands);
            },
            list->sources());
        list_.clear();
        return;
    }
    target_->settle();
    list_.settleSources();
    list_.execute(*target_, bands);
    list_.clear();
}

void Renderer::record(DrawCommand command) {
    command.box = command.box.intersect(clip_);
    if (!command.box.empty()) list_.add(std::move(command));
}

void Renderer::fill(pixman_op_t op, Color4F color) {
    DrawCommand c;
    c.op = op;
    c.color = pixmanColor(color);
    c.box = targetBox();
    record(std::move(c));
}

void Renderer::clear(Color4F color) {
    const bool atOnce = !recording_;
    // Outside a recording the clear is carried out at once. Inside one it must not call begin,
    // which would drop the commands already listed.
    if (atOnce) begin();
    fill(PIXMAN_OP_SRC, color);
    if (atOnce) end();
}

void Renderer::blit(Texture& source, const PixelBox& view, int x, int y, pixman_op_t op, int alpha) {
    DrawCommand c;
    c.op = op;
    c.source = &source;
    c.view = view;
    c.offsetX = x;
    c.offsetY = y;
    c.box = {x, y, x + view.width(), y + view.height()};
    if (alpha < 255) {
        c.mask = DrawCommand::Mask::Alpha;
        // 257 stretches 8 bits to 16 exactly: 255 * 257 = 65535.
        c.color = {0, 0, 0, std::uint16_t(alpha * 257)};
    }
    record(std::move(c));
}

void Renderer::drawTransformed(Texture& source, const PixelBox& view, const Map& toTarget, pixman_repeat_t repeat,
                               pixman_op_t op, DrawCommand::Mask mask, Color4F maskColor) {
    DrawCommand c;
    c.op = op;
    c.source = &source;
    c.view = view;
    c.transformed = true;
    c.toView = toTarget.inverseTransform();
    c.repeat = repeat;
    c.mask = mask;
    c.color = pixmanColor(maskColor);
    c.box = toTarget.cover(view);
    record(std::move(c));
}

bool Renderer::buildCopy(Texture& source, const PixelBox& view, const Map& linear, pixman_repeat_t repeat,
                         SpriteDrawCache::Slot& slot) {
    PixelBox box = linear.cover(view);
    long long area = (long long)box.width() * box.height();
    if (box.empty() || area > kMaxCopyTargets * std::max(1LL, (long long)width() * height())) return false;
    // Always a new texture: commands recorded earlier may still read the old.
    Ref<Texture> copy = Texture::createBlank(box.width(), box.height());
    Map toCopy = linear;
    toCopy.tx = -box.x0;
    toCopy.ty = -box.y0;
    // Filled on the workers before the frame's draws, in bands of rows: a
    // scene's first frames make copies of most of its sprites, a
    // background among them. The source is settled here, on the main thread.
    source.settle();
    // Edges padded, an opaque source gives an opaque copy (the filter's
    // weights sum to one exactly); otherwise it is taken as translucent,
    // which only ever costs a blend.
    copy->knowOpaque(repeat == PIXMAN_REPEAT_PAD && source.isOpaque());
    const pixman_transform_t toView = toCopy.inverseTransform();
    for (int y0 = 0; y0 < box.height(); y0 += kCopyRows) {
        const int y1 = std::min(box.height(), y0 + kCopyRows);
        list_.prepare([source = Ref<Texture>(&source), copy, view, toView, repeat, y0, y1] {
            pixman_image_t* src = pixmanSampler(*source, view, toView, repeat);
            pixman_image_t* dest = pixmanView(*copy, {0, y0, copy->width(), y1});
            pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dest, 0, y0, 0, 0, 0, 0, copy->width(), y1 - y0);
            pixman_image_unref(dest);
            pixman_image_unref(src);
        });
    }
    slot.copy = copy;
    slot.built = {&source, source.version(), view, linear.linear()};
    slot.originX = box.x0;
    slot.originY = box.y0;
    return true;
}

// The first frame of a scene would make a copy of nearly every sprite, on
// top of drawing them all through their maps; made ahead, with their images
// decoded by then, that frame is mostly plain blits.
// Through the map it will be shown with, or the copies would not match.
void Renderer::ready(Scene& scene, const Affine& sceneToWindow) {
    readying_ = true;
    readyBudget_ = kReadyPixelsPerFrame;
    scene.visit(*this, sceneToWindow);
    readying_ = false;
}

void Renderer::drawSprite(Sprite& sprite, const Affine& toTarget) {
    if (!recording_) {
        ENGINE_ASSERT(false, "drawSprite outside begin()/end()");
        return;
    }
    Texture* texture = sprite.getTexture();
    if (!texture) return;
    ProgramState* program = sprite.getProgramState();
    // Readying never waits, and leaves shaded sprites to the frame; a
    // canvas's kept draws count against its budget.
    if (readying_) {
        if (!texture->isReady() || program) return;
        if (texture->hasKeptDraws()) {
            if (readyBudget_ <= 0) return;
            readyBudget_ -= (long long)texture->width() * texture->height();
        }
    }
    // The window waits for what it shows; a canvas may keep the draw.
    if (kind_ == SpriteDrawCache::kWindow) texture->settle();
    const int alpha = program && !program->program()->usesVertexColor() ? 255 : sprite.getOpacity();
    const PixmanBlend blend = pixmanBlendFor(sprite.getBlendFunc());
    if (alpha == 0 && blend.clearSourceIsNoOp) return;
    const PixelBox view = texelBox(sprite.getTextureRect(), *texture);
    const Size content = sprite.getContentSize();
    if (view.empty() || content.width <= 0 || content.height <= 0) return;

    // View texels (row 0 at the top) onto the content rectangle (y up).
    const double sx = content.width / view.width(), sy = content.height / view.height();
    Map texelToLocal{sprite.isFlippedX() ? -sx : sx, 0, 0, sprite.isFlippedY() ? sy : -sy,
                     sprite.isFlippedX() ? content.width : 0.0, sprite.isFlippedY() ? 0.0 : content.height};
    Map m = Map::from(toTarget) * texelToLocal;
    // Pixel places must fit an int; nothing that far out can be drawn sensibly.
    if (std::fabs(m.determinant()) < kSingular || !(std::fabs(m.tx) < 1e9 && std::fabs(m.ty) < 1e9)) return;
    m.tx = std::floor(m.tx + 0.5);
    m.ty = std::floor(m.ty + 0.5);
    if (m.cover(view).intersect(targetBox()).empty()) return;

    Texture& source = program ? *program->shadedTexture(*texture) : *texture;
    const int x = int(m.tx), y = int(m.ty);
    if (m.isIdentityLinear()) {
        if (readying_) return;
        blit(source, view, x, y, plainOp(blend.op, source, alpha), alpha);
        return;
    }
    // Stretched edges stay solid; turned ones fade out smoothly.
    const pixman_repeat_t repeat = m.isAxisAligned() ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE;
    SpriteDrawCache::Slot& slot = sprite.drawCache().slots[kind_];
    Map linear = m;
    linear.tx = linear.ty = 0;
    const LinearMap key = m.linear();
    const bool cached = slot.copy && slot.built.matches(source, view, key);
    if (readying_) {
        if (cached || readyBudget_ <= 0 || !buildCopy(source, view, linear, repeat, slot)) return;
        readyBudget_ -= (long long)slot.copy->width() * slot.copy->height();
        slot.seen = slot.built;
        return;
    }
    if (cached || (slot.seen.matches(source, view, key) && buildCopy(source, view, linear, repeat, slot))) {
        Texture& copy = *slot.copy;
        blit(copy, {0, 0, copy.width(), copy.height()}, x + slot.originX, y + slot.originY,
             plainOp(blend.op, copy, alpha), alpha);
        return;
    }
    slot.seen = {&source, source.version(), view, key};
    drawTransformed(source, view, m, repeat, blend.op,
                    alpha < 255 ? DrawCommand::Mask::Alpha : DrawCommand::Mask::None, {0, 0, 0, alpha / 255.0f});
}

void Renderer::drawQuad(const Texture& texture, const Affine& toTarget, const Rect& texRect, Color4F tint,
                        BlendFunc blendFunc) {
    if (!recording_) {
        ENGINE_ASSERT(false, "drawQuad outside begin()/end()");
        return;
    }
    if (readying_) return;
    // Settled before its size is read: a file found broken shrinks to the
    // placeholder. Its copies are filled from its pixels on the workers.
    texture.settle();
    const PixelBox view = texelBox(texRect, texture);
    if (view.empty()) return;
    Map m = Map::from(toTarget) * Map{1, 0, 0, -1, 0, double(view.height())};
    if (std::fabs(m.determinant()) < kSingular || m.cover(view).intersect(targetBox()).empty()) return;
    tint = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f), std::clamp(tint.b, 0.0f, 1.0f),
            std::clamp(tint.a, 0.0f, 1.0f)};
    const PixmanBlend blend = pixmanBlendFor(blendFunc);
    if (tint == Color4F{0, 0, 0, 0} && blend.clearSourceIsNoOp) return;
    auto& source = const_cast<Texture&>(texture);  // held by the command, never written
    // Unturned and unflipped, as particles mostly are: a blit of a copy
    // already scaled to about this size and phase.
    ScaledCopies::Placement place;
    std::shared_ptr<const ScaledCopy> scaled;
    if (scaledQuads_ && m.isAxisAligned() && m.a > 0 && m.d > 0 &&
        ScaledCopies::place(view, m.a, m.d, m.tx, m.ty, place))
        scaled = texture.scaledCopies().copy(texture, place.key, list_.retired());
    auto draw = [&](pixman_op_t op, DrawCommand::Mask mask, bool last = true) {
        if (!scaled) return drawTransformed(source, view, m, PIXMAN_REPEAT_NONE, op, mask, tint);
        DrawCommand c;
        c.op = op;
        // Handed over by the last draw: each count of a copy's references
        // is a locked write on the frame's thread.
        c.copy = last ? std::move(scaled) : scaled;
        c.copyOf = &source;
        const int w = c.copy->width(), h = c.copy->height();
        c.view = {0, 0, w, h};
        c.offsetX = place.x;
        c.offsetY = place.y;
        c.box = {place.x, place.y, place.x + w, place.y + h};
        c.mask = mask;
        c.color = pixmanColor(tint);
        record(std::move(c));
    };
    using Mask = DrawCommand::Mask;
    const bool grey = tint.r == tint.a && tint.g == tint.a && tint.b == tint.a;
    if (grey) {
        draw(blend.op, tint.a < 1 ? Mask::Alpha : Mask::None);
    } else if (blend.op == PIXMAN_OP_OVER) {
        // A coloured tint scales the channels apart while the destination
        // keeps (1 - tinted alpha): pixman's per-channel masks would weigh
        // each destination channel by its own tinted colour instead.
        draw(PIXMAN_OP_OUT_REVERSE, Mask::Alpha, false);
        draw(PIXMAN_OP_ADD, Mask::PerChannel);
    } else {
        draw(blend.op, Mask::PerChannel);
    }
}

}  // namespace engine
