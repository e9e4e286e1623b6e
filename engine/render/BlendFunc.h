#pragma once
// Blend factors as the GL enum numbers particle files use.
namespace engine {

enum BlendFactor : int {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcColor = 0x0300,
    kBlendOneMinusSrcColor = 0x0301,
    kBlendSrcAlpha = 0x0302,
    kBlendOneMinusSrcAlpha = 0x0303,
    kBlendDstAlpha = 0x0304,
    kBlendOneMinusDstAlpha = 0x0305,
    kBlendDstColor = 0x0306,
    kBlendOneMinusDstColor = 0x0307,
};

struct BlendFunc {
    int src = kBlendOne;
    int dst = kBlendOneMinusSrcAlpha;
    bool operator==(const BlendFunc&) const = default;
};

// Premultiplied source-over, the default for every sprite.
inline constexpr BlendFunc kBlendPremultiplied{kBlendOne, kBlendOneMinusSrcAlpha};
// Multiplies every destination channel by (1 - source alpha): the erase brush.
inline constexpr BlendFunc kBlendErase{kBlendZero, kBlendOneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{kBlendSrcAlpha, kBlendOne};

}  // namespace engine
