#pragma once
// The colour-rotation program: rgb' = u_hue x texel.rgb (u_hue read column
// by column, as a GL shader reads an untransposed upload), alpha' = texel
// alpha x u_alpha, each colour channel at most that alpha (the
// pixels are premultiplied). The sprite's own opacity is not applied on top: u_hue
// and u_alpha carry it. Only the final store clamps to 0..1.
#include "engine/render/ShaderProgram.h"

namespace engine {

inline constexpr const char* kHueProgram = "hue_program";

class HueProgram : public ShaderProgram {
public:
    static HueProgram* create();
    bool init();
    bool usesVertexColor() const override { return false; }
    void shade(const std::uint32_t* in, std::uint32_t* out, std::size_t count, const float* values) const override;
};

}  // namespace engine
