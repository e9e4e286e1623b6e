#pragma once
// What the renderer keeps on a sprite between frames: per kind of target,
// the sprite's texels already drawn through their linear map (scale,
// rotation, flip), so a sprite whose map has not changed is a plain blit.
// A map seen for the first time is drawn directly instead: a sprite being
// animated would otherwise make a copy every frame that nobody reuses.
#include <cstdint>

#include "engine/base/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

struct LinearMap {
    double a = 1, b = 0, c = 0, d = 1;
    bool operator==(const LinearMap&) const = default;
};

struct SpriteCopyKey {
    Ref<Texture> texture;  // held, so its address cannot be reused meanwhile
    std::uint64_t version = 0;
    PixelBox view;
    LinearMap map;
    bool matches(const Texture& t, const PixelBox& v, const LinearMap& m) const {
        return texture.get() == &t && version == t.version() && view == v && map == m;
    }
};

struct SpriteDrawCache {
    enum Target { kWindow, kCanvas, kTargetKinds };
    struct Slot {
        SpriteCopyKey seen;  // the map drawn last time
        SpriteCopyKey built;  // what `copy` was made from
        Ref<Texture> copy;
        // Target pixel of copy pixel (0, 0), relative to the snapped place
        // of view texel (0, 0).
        int originX = 0, originY = 0;
    };
    Slot slots[kTargetKinds];
};

}  // namespace engine
