#pragma once
// A colour with float channels in 0..1. Drawing takes it premultiplied:
// (a, a, a, a) only fades, (1, 0, 0, 1) keeps the red channel alone.
namespace engine {

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace engine
