#include "engine/render/ScaledCopies.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {
constexpr std::size_t kMaxCopyBytes = ScaledCopies::kBudget / 16;

std::size_t bytesOf(const Texture& t) { return std::size_t(t.width()) * t.height() * sizeof(std::uint32_t); }

// A quantised edge: the whole pixel below it and the steps past it.
void split(double edge, int& whole, int& phase) {
    long long steps = std::llround(edge * ScaledCopies::kPhaseSteps);
    whole = int(std::floor(double(steps) / ScaledCopies::kPhaseSteps));
    phase = int(steps - (long long)whole * ScaledCopies::kPhaseSteps);
}

pixman_transform_t toViewOf(const ScaledCopies::Key& k) {
    const double sx = double(k.width) / ScaledCopies::kSizeSteps / k.view.width();
    const double sy = double(k.height) / ScaledCopies::kSizeSteps / k.view.height();
    pixman_f_transform f{};
    f.m[0][0] = 1 / sx, f.m[0][2] = -double(k.phaseX) / ScaledCopies::kPhaseSteps / sx;
    f.m[1][1] = 1 / sy, f.m[1][2] = -double(k.phaseY) / ScaledCopies::kPhaseSteps / sy;
    f.m[2][2] = 1;
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    return t;
}

// Copy pixels touched by the drawn rectangle, as the filtered draw covers.
int extent(int size, int phase) {
    double far = double(phase) / ScaledCopies::kPhaseSteps + double(size) / ScaledCopies::kSizeSteps;
    return int(std::ceil(far - 1e-4));
}
}  // namespace

// Here rather than with the texture: only the renderer makes copies.
ScaledCopies& Texture::scaledCopies() const {
    if (!scaledCopies_) scaledCopies_ = std::make_shared<ScaledCopies>();
    return *scaledCopies_;
}

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::size_t(k.width) * 0x9e3779b1u ^ std::size_t(k.height) * 0x85ebca77u;
    h ^= std::size_t(k.phaseX * kPhaseSteps + k.phaseY) * 0xc2b2ae3du;
    h ^= std::size_t(k.view.x0 + 31 * (k.view.y0 + 31 * (k.view.x1 + 31 * k.view.y1))) * 0x27d4eb2fu;
    return h;
}

bool ScaledCopies::place(const PixelBox& view, double sx, double sy, double left, double top, Placement& out) {
    const double w = sx * view.width(), h = sy * view.height();
    const double cx = left + w / 2, cy = top + h / 2;
    Key& k = out.key;
    k.view = view;
    k.width = int(std::max(1LL, std::llround(w * kSizeSteps)));
    k.height = int(std::max(1LL, std::llround(h * kSizeSteps)));
    split(cx - double(k.width) / kSizeSteps / 2, out.x, k.phaseX);
    split(cy - double(k.height) / kSizeSteps / 2, out.y, k.phaseY);
    const double pixels = double(extent(k.width, k.phaseX)) * extent(k.height, k.phaseY);
    return pixels * sizeof(std::uint32_t) <= double(kMaxCopyBytes);
}

void ScaledCopy::fill(const Texture& source) const {
    std::call_once(filled_, [&] {
        const int w = copy_->width(), h = copy_->height();
        pixman_image_t* src = pixmanSampler(source, view_, toView_, PIXMAN_REPEAT_NONE);
        pixman_image_t* dest = pixmanView(*copy_, {0, 0, w, h});
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dest, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_unref(dest);
        pixman_image_unref(src);
    });
}

std::shared_ptr<const ScaledCopy> ScaledCopies::copy(const Texture& source, const Key& key) {
    if (version_ != source.version()) {
        entries_.clear();
        bytes_ = 0;
        version_ = source.version();
    }
    ++uses_;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = uses_;
        return it->second.copy;
    }
    auto made = std::make_shared<ScaledCopy>();
    made->view_ = key.view;
    made->toView_ = toViewOf(key);
    made->copy_ = Texture::createOwned(extent(key.width, key.phaseX), extent(key.height, key.phaseY), {});
    bytes_ += bytesOf(*made->copy_);
    if (bytes_ > kBudget) dropOldest();
    entries_[key] = {made, uses_};
    return made;
}

// Down to three quarters of the budget at once, so that a run of new sizes
// does not sort the entries for every copy. Commands recorded this frame
// hold their copy, so dropping one is safe.
void ScaledCopies::dropOldest() {
    std::vector<std::pair<std::uint64_t, Key>> byUse;
    byUse.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) byUse.emplace_back(entry.lastUse, key);
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [use, key] : byUse) {
        if (bytes_ <= kBudget / 4 * 3) break;
        auto it = entries_.find(key);
        bytes_ -= bytesOf(it->second.copy->texture());
        entries_.erase(it);
    }
}

}  // namespace engine
