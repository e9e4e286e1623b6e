#include "engine/render/ScaledCopies.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr std::size_t kMaxCopyBytes = ScaledCopies::kBudget / 16;
// What storage kept for reuse may take of the budget.
constexpr std::size_t kMaxSpareBytes = ScaledCopies::kBudget / 8;
// Storage comes in sizes rounded up to this, so that a dropped copy's
// storage fits many new ones.
constexpr int kStorageStep = 8;

int storageSide(int side) { return (side + kStorageStep - 1) / kStorageStep * kStorageStep; }
std::uint32_t storageClass(int w, int h) { return std::uint32_t(w) << 16 | std::uint32_t(h); }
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
    std::call_once(once_, [&] {
        const int w = width_, h = height_;
        if (!storage_) storage_ = Texture::createOwned(storageSide(w), storageSide(h), {});
        pixman_image_t* src = pixmanSampler(source, view_, toView_, PIXMAN_REPEAT_NONE);
        pixman_image_t* dest = pixmanView(*storage_, {0, 0, w, h});
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dest, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_unref(dest);
        pixman_image_unref(src);
        filled_.store(true, std::memory_order_release);
    });
}

std::shared_ptr<const ScaledCopy> ScaledCopies::copy(const Texture& source, const Key& key,
                                                     std::vector<std::shared_ptr<const ScaledCopy>>& dropped) {
    if (version_ != source.version()) {
        byKey_.clear();
        byUse_.clear();
        bytes_ = 0;
        version_ = source.version();
    }
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        byUse_.splice(byUse_.begin(), byUse_, it->second);
        return it->second->copy;
    }
    auto made = std::make_shared<ScaledCopy>();
    made->view_ = key.view;
    made->toView_ = toViewOf(key);
    made->width_ = extent(key.width, key.phaseX);
    made->height_ = extent(key.height, key.phaseY);
    made->storage_ = takeSpare(made->width_, made->height_);
    made->storageBytes_ = made->storage_ ? bytesOf(*made->storage_)
                                         : std::size_t(storageSide(made->width_)) * storageSide(made->height_) *
                                               sizeof(std::uint32_t);
    bytes_ += made->storageBytes_;
    byUse_.push_front({key, made});
    byKey_.emplace(key, byUse_.begin());
    while (bytes_ + spareBytes_ > kBudget) {
        if (bytes_ + kMaxSpareBytes > kBudget || spareBytes_ == 0)
            dropOldest(dropped);
        else
            dropSpare();
    }
    return made;
}

// The least recently used copy goes; its storage is kept for a new copy
// unless a draw recorded this frame still reads it.
void ScaledCopies::dropOldest(std::vector<std::shared_ptr<const ScaledCopy>>& dropped) {
    Entry& oldest = byUse_.back();
    ScaledCopy& copy = *oldest.copy;
    bytes_ -= copy.storageBytes_;
    if (oldest.copy.use_count() > 1) {
        dropped.push_back(std::move(oldest.copy));
    } else if (copy.storage_) {
        spareBytes_ += copy.storageBytes_;
        spare_[storageClass(copy.storage_->width(), copy.storage_->height())].push_back(std::move(copy.storage_));
    }
    byKey_.erase(oldest.key);
    byUse_.pop_back();
}

// Storage of the copy's rounded size or a step larger either way.
Ref<Texture> ScaledCopies::takeSpare(int width, int height) {
    const int w = storageSide(width), h = storageSide(height);
    for (auto [sw, sh] : {std::pair{w, h}, {w + kStorageStep, h}, {w, h + kStorageStep},
                          {w + kStorageStep, h + kStorageStep}}) {
        auto it = spare_.find(storageClass(sw, sh));
        if (it == spare_.end()) continue;
        Ref<Texture> storage = std::move(it->second.back());
        it->second.pop_back();
        if (it->second.empty()) spare_.erase(it);
        spareBytes_ -= bytesOf(*storage);
        return storage;
    }
    return {};
}

void ScaledCopies::dropSpare() {
    auto it = spare_.begin();
    spareBytes_ -= bytesOf(*it->second.back());
    it->second.pop_back();
    if (it->second.empty()) spare_.erase(it);
}

}  // namespace engine
