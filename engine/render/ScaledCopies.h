#pragma once
// Copies of one texture drawn through quantised axis-aligned maps (a width,
// a height and a sub-pixel phase), for particles. Particles of about the
// same size and phase share a copy, and even a copy used once pays: it is
// filled by pixman's fast filtered copy on the workers, and the tinted
// blend from it is a plain blit instead of filtering under a mask. A copy
// holds exactly what the filtered draw of its quantised map gives, so the
// only difference from the exact map is the quantisation (about a tenth of
// a pixel at the edges; a coarser phase shows on soft images).
//
// The frame's thread only books a copy (its size and map); the render
// workers make and fill it before the bands draw. The copies belong to the
// texture and go with it, are dropped when its pixels change, and stay
// within a byte budget, the oldest going first unless used again since it
// was booked; dropped copies are kept with their storage, within that
// budget, for new ones.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// One copy and the one-time work that fills it from the source's pixels,
// run on a render worker before the first draw that reads it. Its pixels
// are the top-left width x height of a texture perhaps a little larger:
// storage left by a dropped copy, or made by the fill when there was none.
class ScaledCopy {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Only once filled.
    const Texture& texture() const { return *storage_; }
    // Safe to call from several threads; the first fills, the rest wait.
    void fill(const Texture& source) const;
    bool isFilled() const { return filled_.load(std::memory_order_acquire) == booking_; }

private:
    friend class ScaledCopies;
    // Written when booked, on the frame's thread; read by the workers.
    PixelBox view_;
    pixman_transform_t toView_{};
    int width_ = 0, height_ = 0;
    // Counts the bookings of this object: a copy dropped is booked again
    // for another key, and its fill is the one of the booking it holds.
    std::uint64_t booking_ = 1;
    // What its storage holds (or will once filled), and the size class of
    // that storage.
    std::size_t storageBytes_ = 0;
    std::uint32_t storageClass_ = 0;
    // Written by the workers only, on a cache line of their own, so that
    // booking the object again never writes a line a fill last wrote.
    alignas(64) mutable Ref<Texture> storage_;
    mutable std::atomic<std::uint64_t> claimed_{0}, filled_{0};
};

class ScaledCopies {
public:
    // Everything the copies of one texture hold, storage kept for reuse
    // included.
    static constexpr std::size_t kBudget = std::size_t(4) << 20;
    // Steps of the drawn size and of the phase, per target pixel.
    static constexpr int kSizeSteps = 4, kPhaseSteps = 8;

    struct Key {
        PixelBox view;
        int width = 0, height = 0;    // drawn size, in size steps
        int phaseX = 0, phaseY = 0;  // left and top edge past the whole pixel, in phase steps
        bool operator==(const Key&) const = default;
    };
    // Where a copy lands: its pixel (0, 0) on target pixel (x, y).
    struct Placement {
        Key key;
        int x = 0, y = 0;
    };
    // The view scaled by (sx, sy) > 0 with its top-left texel corner at
    // target point (left, top), quantised about the view's centre. False
    // when the copy would be too large to keep.
    static bool place(const PixelBox& view, double sx, double sy, double left, double top, Placement& out);

    // The copy for the key, booked for the texture's pixels if missing; call
    // fill() on it before drawing it. Copies dropped while a draw still
    // holds them go to `dropped`, for the caller to free where it suits.
    std::shared_ptr<const ScaledCopy> copy(const Texture& source, const Key& key,
                                           std::vector<std::shared_ptr<const ScaledCopy>>& dropped);
    std::size_t bytes() const { return bytes_ + spareBytes_; }
    std::size_t size() const { return live_; }

private:
    // Moving particles rarely meet the same key twice, so nearly every
    // call books a copy and drops one, on the frame's thread: that path
    // allocates nothing and touches few cache lines. Entries sit in one
    // array found through an open-addressed table of their indices, and
    // go oldest first, but a copy used again since it was booked gets
    // another round.
    struct Entry {
        Key key;
        std::size_t hash = 0;
        std::shared_ptr<ScaledCopy> copy;  // null: a free entry
        bool usedAgain = false;
    };
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);
    static std::size_t hashOf(const Key& k);
    std::uint32_t find(const Key& key, std::size_t hash) const;
    void insert(std::uint32_t entry);
    void erase(std::uint32_t entry);
    void grow();
    void dropAll(std::vector<std::shared_ptr<const ScaledCopy>>& dropped);
    void dropOldest(std::vector<std::shared_ptr<const ScaledCopy>>& dropped);
    void retire(Entry& e, std::vector<std::shared_ptr<const ScaledCopy>>& dropped);
    std::shared_ptr<ScaledCopy> takeSpare(int width, int height);
    void dropSpare();

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeEntries_;
    std::deque<std::uint32_t> byAge_;  // entries, the oldest first
    std::vector<std::uint32_t> table_;  // entry indices, kNone where empty; a power of two long
    std::size_t live_ = 0;
    // Copies dropped while no draw held them, their storage kept, by its
    // size, for new copies of that size: particles come and go by the
    // hundred a frame, and allocating and freeing their pixels would cost
    // more than filling them.
    std::unordered_map<std::uint32_t, std::vector<std::shared_ptr<ScaledCopy>>> spare_;
    std::uint64_t version_ = 0;
    std::size_t bytes_ = 0, spareBytes_ = 0;
};

}  // namespace engine
