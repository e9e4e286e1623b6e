#pragma once
// Compositing work recorded while the scene is visited and carried out in
// one go. Everything a command needs is prepared when it is recorded, so
// execution only reads textures and writes target pixels: the target can be
// split into horizontal bands drawn on several threads.
#include <pixman.h>

#include <vector>

#include "engine/base/Object.h"
#include "engine/render/Texture.h"

namespace engine {

// Target pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    PixelBox intersect(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

struct DrawCommand {
    enum class Mask { None, Alpha, PerChannel };
    pixman_op_t op = PIXMAN_OP_OVER;
    // Null: fill the box with `color`.
    Ref<Texture> source;
    // The texels drawn, as a sub-image of the source.
    PixelBox view;
    // Transformed: each target pixel samples the view (bilinear) through
    // toView. Otherwise view texel (0, 0) lands on target pixel offset.
    bool transformed = false;
    pixman_transform_t toView{};
    pixman_repeat_t repeat = PIXMAN_REPEAT_NONE;
    int offsetX = 0, offsetY = 0;
    // Alpha scales the whole source by color.alpha; PerChannel scales each
    // channel by its own component of the (premultiplied) color.
    Mask mask = Mask::None;
    pixman_color_t color{};
    PixelBox box;
};

class DrawList {
public:
    void add(DrawCommand command) { commands_.push_back(std::move(command)); }
    void clear() { commands_.clear(); }
    bool empty() const { return commands_.empty(); }
    // Runs every command on the target, the rows split into `bands` parts.
    void execute(Texture& target, int bands) const;

private:
    void executeBand(Texture& target, int y0, int y1) const;
    std::vector<DrawCommand> commands_;
};

// A pixman view of texture pixels (read or written in place); unref it.
pixman_image_t* pixmanView(const Texture& texture, const PixelBox& box);
// The view sampled bilinearly through toView, a map from destination pixels
// to view texels; unref it.
pixman_image_t* pixmanSampler(const Texture& texture, const PixelBox& view, const pixman_transform_t& toView,
                              pixman_repeat_t repeat);

}  // namespace engine
