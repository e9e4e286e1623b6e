#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/BandWorkers.h"

namespace engine {
namespace {
// Later replacing parts remembered per band. A scene has a few opaque
// layers; a long list of small opaque tiles keeps only the largest.
constexpr std::size_t kMaxCovers = 8;

bool inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}
long long area(const PixelBox& b) { return (long long)b.width() * b.height(); }
}  // namespace

bool DrawCommand::replacesBox() const {
    return op == PIXMAN_OP_SRC && mask == Mask::None && (!source || !transformed);
}

PixelBox PixelBox::intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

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
    skipped_ = 0;
    if (!preparations_.empty()) {
        // In chunks: one copy is too little work to hand to a thread.
        const int n = int(preparations_.size()), chunks = std::min(n, 4 * BandWorkers::shared().threads());
        BandWorkers::shared().run(chunks, [&](int i) {
            for (int j = n * i / chunks; j < n * (i + 1) / chunks; ++j) preparations_[std::size_t(j)]();
        });
    }
    if (commands_.empty() || target.width() <= 0 || target.height() <= 0) return;
    const int h = target.height();
    bands = std::clamp(bands, 1, h);
    BandWorkers::shared().run(bands, [&](int i) { executeBand(target, h * i / bands, h * (i + 1) / bands); });
    target.markModified();
}

std::vector<bool> DrawList::hiddenIn(const PixelBox& band) const {
    std::vector<bool> hidden(commands_.size(), false);
    if (!skipHidden_) return hidden;
    std::vector<PixelBox> covers;
    for (std::size_t i = commands_.size(); i-- > 0;) {
        const DrawCommand& c = commands_[i];
        PixelBox part = c.box.intersect(band);
        if (part.empty()) continue;
        if (std::any_of(covers.begin(), covers.end(), [&](const PixelBox& cover) { return inside(part, cover); })) {
            hidden[i] = true;
            continue;
        }
        if (!c.replacesBox()) continue;
        if (covers.size() < kMaxCovers) {
            covers.push_back(part);
            continue;
        }
        auto smallest = std::min_element(covers.begin(), covers.end(),
                                         [](const PixelBox& a, const PixelBox& b) { return area(a) < area(b); });
        if (area(*smallest) < area(part)) *smallest = part;
    }
    return hidden;
}

// Each band builds its own pixman images: an image validates itself lazily
// on first use, so images must not be shared between threads.
void DrawList::executeBand(Texture& target, int y0, int y1) const {
    const PixelBox band{0, y0, target.width(), y1};
    pixman_image_t* dest = pixmanView(target, band);
    const std::vector<bool> hidden = hiddenIn(band);
    skipped_ += std::size_t(std::count(hidden.begin(), hidden.end(), true));
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        PixelBox part = c.box.intersect(band);
        if (part.empty() || hidden[i]) continue;
        if (!c.source) {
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
