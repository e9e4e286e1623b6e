#include "engine/render/HueProgram.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint32_t toByte(float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

HueProgram* HueProgram::create() { return createInitialised<HueProgram>(); }

bool HueProgram::init() {
    declareUniform("u_hue", UniformType::Mat3);
    declareUniform("u_alpha", UniformType::Float);
    return true;
}

void HueProgram::shade(const std::uint32_t* in, std::uint32_t* out, std::size_t count, const float* values) const {
    const float* m = values + findUniform("u_hue", UniformType::Mat3)->offset;
    const float alpha = values[findUniform("u_alpha", UniformType::Float)->offset];
    constexpr float k = 1.0f / 255.0f;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = in[i];
        float a = float(p >> 24) * k, r = float((p >> 16) & 0xff) * k, g = float((p >> 8) & 0xff) * k,
              b = float(p & 0xff) * k;
        // Column-major: m[col * 3 + row].
        float r2 = m[0] * r + m[3] * g + m[6] * b;
        float g2 = m[1] * r + m[4] * g + m[7] * b;
        float b2 = m[2] * r + m[5] * g + m[8] * b;
        // Texels are premultiplied: a rotated channel may not pass its own
        // alpha, or the edge of a half-transparent pixel glows when blended.
        const float a2 = std::clamp(a * alpha, 0.0f, 1.0f);
        out[i] = (toByte(a2) << 24) | (toByte(std::min(r2, a2)) << 16) | (toByte(std::min(g2, a2)) << 8) |
                 toByte(std::min(b2, a2));
    }
}

}  // namespace engine
