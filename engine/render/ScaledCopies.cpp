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

std::size_t ScaledCopies::hashOf(const Key& k) {
    std::size_t h = std::size_t(k.width) * 0x9e3779b1u ^ std::size_t(k.height) * 0x85ebca77u;
    h ^= std::size_t(k.phaseX * kPhaseSteps + k.phaseY) * 0xc2b2ae3du;
    h ^= std::size_t(k.view.x0 + 31 * (k.view.y0 + 31 * (k.view.x1 + 31 * k.view.y1))) * 0x27d4eb2fu;
    // The table takes the low bits: fold the high ones, where the
    // multiplications carry the key, into them.
    return h ^ (h >> 15) ^ (h >> 29);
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
    const std::uint64_t booking = booking_;
    if (filled_.load(std::memory_order_acquire) == booking) return;
    std::uint64_t claimed = claimed_.load(std::memory_order_relaxed);
    if (claimed != booking && claimed_.compare_exchange_strong(claimed, booking, std::memory_order_acquire)) {
        const int w = width_, h = height_;
        // Not zero-filled: the composite below writes every pixel drawn from.
        if (!storage_) storage_ = Texture::createBlank(storageSide(w), storageSide(h));
        pixman_image_t* src = pixmanSampler(source, view_, toView_, PIXMAN_REPEAT_NONE);
        pixman_image_t* dest = pixmanView(*storage_, {0, 0, w, h});
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dest, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_unref(dest);
        pixman_image_unref(src);
        filled_.store(booking, std::memory_order_release);
        filled_.notify_all();
        return;
    }
    for (std::uint64_t filled; (filled = filled_.load(std::memory_order_acquire)) != booking;)
        filled_.wait(filled, std::memory_order_acquire);
}

std::shared_ptr<const ScaledCopy> ScaledCopies::copy(const Texture& source, const Key& key,
                                                     std::vector<std::shared_ptr<const ScaledCopy>>& dropped) {
    if (version_ != source.version()) {
        dropAll(dropped);
        version_ = source.version();
    }
    const std::size_t hash = hashOf(key);
    if (std::uint32_t found = find(key, hash); found != kNone) {
        Entry& e = entries_[found];
        e.usedAgain = true;
        return e.copy;
    }
    const int w = extent(key.width, key.phaseX), h = extent(key.height, key.phaseY);
    std::shared_ptr<ScaledCopy> made = takeSpare(w, h);
    if (!made) {
        made = std::make_shared<ScaledCopy>();
        made->storageBytes_ = std::size_t(storageSide(w)) * storageSide(h) * sizeof(std::uint32_t);
        made->storageClass_ = storageClass(storageSide(w), storageSide(h));
    }
    made->view_ = key.view;
    made->toView_ = toViewOf(key);
    made->width_ = w;
    made->height_ = h;
    ++made->booking_;
    bytes_ += made->storageBytes_;

    std::uint32_t index;
    if (freeEntries_.empty()) {
        index = std::uint32_t(entries_.size());
        entries_.emplace_back();
    } else {
        index = freeEntries_.back();
        freeEntries_.pop_back();
    }
    Entry& e = entries_[index];
    e.key = key;
    e.hash = hash;
    e.copy = std::move(made);
    std::shared_ptr<const ScaledCopy> booked = e.copy;
    e.usedAgain = false;
    if ((live_ + 1) * 2 > table_.size()) grow();
    insert(index);
    ++live_;
    byAge_.push_back(index);
    while (bytes_ + spareBytes_ > kBudget) {
        if (bytes_ + kMaxSpareBytes > kBudget || spareBytes_ == 0)
            dropOldest(dropped);
        else
            dropSpare();
    }
    return booked;
}

std::uint32_t ScaledCopies::find(const Key& key, std::size_t hash) const {
    if (table_.empty()) return kNone;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t index = table_[slot];
        if (index == kNone) return kNone;
        const Entry& e = entries_[index];
        if (e.hash == hash && e.key == key) return index;
    }
}

void ScaledCopies::insert(std::uint32_t entry) {
    const std::size_t mask = table_.size() - 1;
    std::size_t slot = entries_[entry].hash & mask;
    while (table_[slot] != kNone) slot = (slot + 1) & mask;
    table_[slot] = entry;
}

// Later entries of the probe run move up into the hole where their home
// slot allows, so that lookups never meet a gap before their entry.
void ScaledCopies::erase(std::uint32_t entry) {
    const std::size_t mask = table_.size() - 1;
    std::size_t hole = entries_[entry].hash & mask;
    while (table_[hole] != entry) hole = (hole + 1) & mask;
    for (std::size_t next = (hole + 1) & mask; table_[next] != kNone; next = (next + 1) & mask) {
        const std::size_t home = entries_[table_[next]].hash & mask;
        // Whether home lies cyclically in (hole, next]: then it stays.
        const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (stays) continue;
        table_[hole] = table_[next];
        hole = next;
    }
    table_[hole] = kNone;
}

void ScaledCopies::grow() {
    table_.assign(std::max<std::size_t>(64, table_.size() * 2), kNone);
    for (std::uint32_t index : byAge_) insert(index);
}

void ScaledCopies::dropAll(std::vector<std::shared_ptr<const ScaledCopy>>& dropped) {
    while (!byAge_.empty()) dropOldest(dropped);
}

// The oldest copy not used again since the last round goes; its storage is
// kept for a new copy unless a draw recorded this frame still reads it.
void ScaledCopies::dropOldest(std::vector<std::shared_ptr<const ScaledCopy>>& dropped) {
    for (;;) {
        const std::uint32_t index = byAge_.front();
        byAge_.pop_front();
        Entry& e = entries_[index];
        if (e.usedAgain) {
            e.usedAgain = false;
            byAge_.push_back(index);
            continue;
        }
        erase(index);
        retire(e, dropped);
        freeEntries_.push_back(index);
        --live_;
        return;
    }
}

void ScaledCopies::retire(Entry& e, std::vector<std::shared_ptr<const ScaledCopy>>& dropped) {
    bytes_ -= e.copy->storageBytes_;
    if (e.copy.use_count() > 1) {
        dropped.push_back(std::move(e.copy));
    } else if (e.copy->storage_) {
        spareBytes_ += e.copy->storageBytes_;
        spare_[e.copy->storageClass_].push_back(std::move(e.copy));
    }
    e.copy.reset();
}

// A dropped copy whose storage has the rounded size or a step more either way.
std::shared_ptr<ScaledCopy> ScaledCopies::takeSpare(int width, int height) {
    if (spare_.empty()) return {};
    const int w = storageSide(width), h = storageSide(height);
    for (auto [sw, sh] : {std::pair{w, h}, {w + kStorageStep, h}, {w, h + kStorageStep},
                          {w + kStorageStep, h + kStorageStep}}) {
        auto it = spare_.find(storageClass(sw, sh));
        if (it == spare_.end()) continue;
        std::shared_ptr<ScaledCopy> spare = std::move(it->second.back());
        it->second.pop_back();
        if (it->second.empty()) spare_.erase(it);
        spareBytes_ -= spare->storageBytes_;
        return spare;
    }
    return {};
}

void ScaledCopies::dropSpare() {
    auto it = spare_.begin();
    spareBytes_ -= it->second.back()->storageBytes_;
    it->second.pop_back();
    if (it->second.empty()) spare_.erase(it);
}

}  // namespace engine
