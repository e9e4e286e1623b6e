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
// The copies belong to the texture and go with it, are dropped when its
// pixels change, and stay within a byte budget, the least recently used
// going first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/base/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// One copy and the one-time work that fills it from the source's pixels,
// run (on any thread) before the first draw that reads it.
class ScaledCopy {
public:
    Texture& texture() const { return *copy_; }
    // Safe to call from several threads; the first fills, the rest wait.
    void fill(const Texture& source) const;

private:
    friend class ScaledCopies;
    PixelBox view_;
    pixman_transform_t toView_{};
    Ref<Texture> copy_;
    mutable std::once_flag filled_;
};

class ScaledCopies {
public:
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

    // The copy for the key, made for the texture's pixels if missing; call
    // fill() on it before drawing it.
    std::shared_ptr<const ScaledCopy> copy(const Texture& source, const Key& key);
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::shared_ptr<ScaledCopy> copy;
        std::uint64_t lastUse = 0;
    };
    void dropOldest();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t version_ = 0;
    std::uint64_t uses_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace engine
