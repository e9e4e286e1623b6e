#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/BandWorkers.h"
#include "engine/render/ScaledCopies.h"

namespace engine {
namespace {
// Later replacing parts remembered per band. A scene has a few opaque
// layers; a long list of small opaque tiles keeps only the largest.
constexpr std::size_t kMaxCovers = 8;
// A particle's copy takes a microsecond or two: too little to hand a
// thread alone.
constexpr int kCopiesPerJob = 16;
// Rough nanoseconds a pixel of each kind of draw takes on one thread, as
// measured: what the band split balances.
double costPerPixel(const DrawCommand& c) {
    if (c.transformed) return 6;
    if (c.mask != DrawCommand::Mask::None) return 1;
    if (!c.source && !c.copy) return c.op == PIXMAN_OP_SRC ? 0.1 : 0.3;
    return c.op == PIXMAN_OP_SRC ? 0.12 : 0.4;
}

bool inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}
long long area(const PixelBox& b) { return (long long)b.width() * b.height(); }
}  // namespace

bool DrawCommand::replacesBox() const { return op == PIXMAN_OP_SRC && mask == Mask::None && !transformed; }

// Boxes that do not overlap give an end at or before the start, which empty() reports.
PixelBox PixelBox::intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

pixman_image_t* pixmanView(const Texture& texture, const PixelBox& box) {
    // pixman wants writable bits; sources are only ever read.
    auto* bits = const_cast<std::uint32_t*>(texture.data()) + std::size_t(box.y0) * texture.width() + box.x0;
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

DrawList::DrawList(DrawList&& other) noexcept { *this = std::move(other); }

DrawList& DrawList::operator=(DrawList&& other) noexcept {
    commands_ = std::move(other.commands_);
    preparations_ = std::move(other.preparations_);
    retired_ = std::move(other.retired_);
    skipHidden_ = other.skipHidden_;
    skipped_ = other.skipped_.load();
    return *this;
}

void DrawList::execute(Texture& target, int bands) {
    skipped_ = 0;
    if (!preparations_.empty()) {
        // In chunks: one row block is too little work to hand to a thread.
        const int n = int(preparations_.size()), chunks = std::min(n, 4 * BandWorkers::shared().threads());
        BandWorkers::shared().run(chunks, [&](int i) {
            for (int j = n * i / chunks; j < n * (i + 1) / chunks; ++j) preparations_[std::size_t(j)]();
        });
        preparations_.clear();
    }
    if (commands_.empty() || target.width() <= 0 || target.height() <= 0) {
        retired_.clear();
        return;
    }
    const int h = target.height();
    bands = std::clamp(bands, 1, h);
    const std::vector<int> edges = bandEdges(h, bands);
    // Copies new this frame are made in jobs of their own, taken before the
    // bands: filled where the bands draw them, a cloud of particles would
    // load the few bands it crosses. A band that reaches a copy still being
    // filled waits for it. The same jobs free the retired copies. One band
    // keeps everything on the caller.
    std::vector<const DrawCommand*> unfilled;
    if (bands > 1)
        for (const DrawCommand& c : commands_)
            if (c.copy && !c.copy->isFilled()) unfilled.push_back(&c);
    const int n = int(unfilled.size()), r = bands > 1 ? int(retired_.size()) : 0;
    const int fills = std::min((std::max(n, r) + kCopiesPerJob - 1) / kCopiesPerJob, BandWorkers::shared().threads());
    BandWorkers::shared().run(fills + bands, [&](int i) {
        if (i >= fills) return executeBand(target, edges[std::size_t(i - fills)], edges[std::size_t(i - fills + 1)]);
        for (int j = r * i / fills; j < r * (i + 1) / fills; ++j) retired_[std::size_t(j)].reset();
        for (int j = n * i / fills; j < n * (i + 1) / fills; ++j) {
            const DrawCommand& c = *unfilled[std::size_t(j)];
            c.copy->fill(*c.copyOf);
        }
    });
    retired_.clear();
    target.markModified();
}

// Rows split so that each band has about the same work, by a rough cost
// of a pixel of each kind of draw: a cloud of particles or a busy character
// in the middle of the screen would otherwise leave the threads that drew
// the rest waiting on a few bands.
std::vector<int> DrawList::bandEdges(int h, int bands) const {
    std::vector<double> perRow(std::size_t(h) + 1, 0.0);  // as differences
    for (const DrawCommand& c : commands_) {
        const int y0 = std::clamp(c.box.y0, 0, h), y1 = std::clamp(c.box.y1, 0, h);
        if (y0 >= y1) continue;
        const double cost = c.box.width() * costPerPixel(c);
        perRow[std::size_t(y0)] += cost;
        perRow[std::size_t(y1)] -= cost;
    }
    // Every row costs a little whatever is drawn on it, so that rows with
    // nothing drawn still spread over the bands.
    constexpr double kRowCost = 1.0;
    std::vector<double> upTo(std::size_t(h) + 1, 0.0);  // cost of rows [0, y)
    double row = 0;
    for (int y = 0; y < h; ++y) {
        row += perRow[std::size_t(y)];
        upTo[std::size_t(y) + 1] = upTo[std::size_t(y)] + row + kRowCost;
    }
    std::vector<int> edges(std::size_t(bands) + 1, h);
    edges[0] = 0;
    for (int b = 1, y = 0; b < bands; ++b) {
        const double share = upTo[std::size_t(h)] * b / bands;
        while (y < h && upTo[std::size_t(y)] < share) ++y;
        // At least a row each, whatever the costs.
        edges[std::size_t(b)] = std::clamp(y, edges[std::size_t(b) - 1] + 1, h - (bands - b));
    }
    return edges;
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

void DrawList::settleSources() const {
    for (const DrawCommand& c : commands_)
        if (const Texture* read = c.read()) read->settle();
}

std::vector<const Texture*> DrawList::sources() const {
    std::vector<const Texture*> out;
    for (const DrawCommand& c : commands_)
        if (const Texture* read = c.read()) out.push_back(read);
    return out;
}

bool DrawList::readsOnlyFiles() const {
    return std::all_of(commands_.begin(), commands_.end(), [](const DrawCommand& c) {
        const Texture* read = c.read();
        return !read || read->isFromFile();
    });
}

bool DrawList::waitsForDecoding() const {
    return std::any_of(commands_.begin(), commands_.end(), [](const DrawCommand& c) {
        const Texture* read = c.read();
        return read && read->isDecoding();
    });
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
        // A canvas draw kept while its source decoded was recorded with the
        // header's size; a source found broken since is the smaller
        // placeholder, which that view would read past.
        if (c.source && !inside(c.view, {0, 0, c.source->width(), c.source->height()})) continue;
        if (c.copy) c.copy->fill(*c.copyOf);
        if (!c.source && !c.copy) {
            pixman_box32_t fill{part.x0, part.y0 - y0, part.x1, part.y1 - y0};
            pixman_image_fill_boxes(c.op, dest, &c.color, 1, &fill);
            continue;
        }
        const Texture& source = c.copy ? c.copy->texture() : *c.source;
        pixman_image_t* src =
            c.transformed ? pixmanSampler(source, c.view, c.toView, c.repeat) : pixmanView(source, c.view);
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
