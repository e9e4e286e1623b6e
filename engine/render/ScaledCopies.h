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
// within a byte budget, the least recently used going first; the storage
// of dropped copies is kept, within that budget, for new ones.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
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
    bool isFilled() const { return filled_.load(std::memory_order_acquire); }

private:
    friend class ScaledCopies;
    PixelBox view_;
    pixman_transform_t toView_{};
    int width_ = 0, height_ = 0;
    std::size_t storageBytes_ = 0;
    mutable Ref<Texture> storage_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> filled_{false};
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
    std::size_t size() const { return byKey_.size(); }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::shared_ptr<ScaledCopy> copy;
    };
    using Uses = std::list<Entry>;
    void dropOldest(std::vector<std::shared_ptr<const ScaledCopy>>& dropped);
    Ref<Texture> takeSpare(int width, int height);
    void dropSpare();

    Uses byUse_;  // the most recently used first
    std::unordered_map<Key, Uses::iterator, KeyHash> byKey_;
    // Storage of dropped copies by its size, for new copies of that size:
    // particles come and go by the hundred a frame, and allocating and
    // freeing their pixels would cost more than filling them.
    std::unordered_map<std::uint32_t, std::vector<Ref<Texture>>> spare_;
    std::uint64_t version_ = 0;
    std::size_t bytes_ = 0, spareBytes_ = 0;
};

}  // namespace engine
