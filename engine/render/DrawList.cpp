/*
 * Replays recorded commands on a target texture, split into horizontal bands that BandWorkers
 * shares out. Each band clips each command to its own rows and draws in recorded order, so
 * overlapping draws stack the same way however many bands there are.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/BandWorkers.h"

namespace engine {

// Boxes that do not overlap give an end at or before the start, which empty() reports.
PixelBox PixelBox::intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Copies no pixels: the view starts at the box's first texel and keeps the full texture width as
// its stride, so the texture must outlive it.
pixman_image_t* pixmanView(const Texture& texture, const PixelBox& box) {
    // pixman wants writable bits; sources are only ever read.
    auto* bits = const_cast<std::uint32_t*>(texture.pixels().data()) + std::size_t(box.y0) * texture.width() + box.x0;
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, box.width(), box.height(), bits,
                                    texture.width() * int(sizeof(std::uint32_t)));
}

pixman_image_t* pixmanSampler(const Texture& texture, const PixelBox& view, const pixman_transform_t& toView,
                              pixman_repeat_t repeat) {
    pixman_image_t* image = pixmanView(texture, view);
    pixman_image_set_transform(image, &toView);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(image, repeat);
    return image;
}

void DrawList::execute(Texture& target, int bands) const {
    if (commands_.empty() || target.width() <= 0 || target.height() <= 0) return;
    const int h = target.height();
    bands = std::clamp(bands, 1, h);
    // Neighbouring bands share a bound, leaving no gap or overlap: 100 rows in 3 bands split at 33
    // and 66.
    BandWorkers::shared().run(bands, [&](int i) { executeBand(target, h * i / bands, h * (i + 1) / bands); });
    target.markModified();
}

// Each band builds its own pixman images: an image validates itself lazily
// on first use, so images must not be shared between threads.
void DrawList::executeBand(Texture& target, int y0, int y1) const {
    const PixelBox band{0, y0, target.width(), y1};
    pixman_image_t* dest = pixmanView(target, band);
    for (const DrawCommand& c : commands_) {
        PixelBox part = c.box.intersect(band);
        if (part.empty()) continue;
        if (!c.source) {
            // Row 0 of dest is target row y0, so rows are shifted while columns are not.
            pixman_box32_t fill{part.x0, part.y0 - y0, part.x1, part.y1 - y0};
            pixman_image_fill_boxes(c.op, dest, &c.color, 1, &fill);
            continue;
        }
        pixman_image_t* src =
            c.transformed ? pixmanSampler(*c.source, c.view, c.toView, c.repeat) : pixmanView(*c.source, c.view);
        pixman_image_t* mask = nullptr;
        if (c.mask != DrawCommand::Mask::None) {
            mask = pixman_image_create_solid_fill(&c.color);
            if (c.mask == DrawCommand::Mask::PerChannel) pixman_image_set_component_alpha(mask, 1);
        }
        // A transform expects target coordinates. A plain copy needs view texels: with offsetX 20,
        // a part starting at column 25 reads from texel 5.
        const int sx = c.transformed ? part.x0 : part.x0 - c.offsetX;
        const int sy = c.transformed ? part.y0 : part.y0 - c.offsetY;
        pixman_image_composite32(c.op, src, mask, dest, sx, sy, 0, 0, part.x0, part.y0 - y0, part.width(),
                                 part.height());
        if (mask) pixman_image_unref(mask);
        pixman_image_unref(src);
    }
    pixman_image_unref(dest);
}

}  // namespace engine
