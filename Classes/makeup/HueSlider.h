#pragma once
// The upright hue slider the make-up and dress-up levels tint with, and the
// step both run when its value changes. Its value is the hue angle in
// radians, handed unchanged to the part being tinted and kept in that
// part's global, so the angle outlives the scene.
//
// Range 0..6.8 for code (a part's stored 0 shows untinted), 0.2..6.5 for the
// finger; it starts at 0.2. Turned 90 degrees clockwise, the minimum end is
// at the top.
#include <array>
#include <functional>

#include "engine/widgets/Slider.h"
#include "makeup/SpriteWithHue.h"

namespace hue_slider {
inline constexpr float kMinimum = 0.0f;
inline constexpr float kMaximum = 6.8f;
inline constexpr float kStart = 0.2f;
inline constexpr float kFingerLowest = 0.2f;
inline constexpr float kFingerHighest = 6.5f;
inline constexpr int kZ = 40;
}  // namespace hue_slider

struct HueSliderSetup {
    // Where it waits while no tinted part is open, in design units.
    engine::Vec2 parked{5000, 5000};
    // The scene's ScreenRatio; the make-up scales the slider (sx, sy) along
    // its own axes, the dress-up swaps them (sy, sx) for the quarter turn.
    engine::Vec2 ratio{1, 1};
    bool swapScaleAxes = false;
};

// Builds the slider ("hue_slider.png" track and bar, the
// "hue_slider_scroll_btn_sel.png" thumb), anchored at the middle of its top
// edge, parks it and adds it to `layer` at z 40. The callback is attached
// after the start value is set, so building calls nothing.
engine::Slider* addHueSlider(engine::Node* layer, const HueSliderSetup& setup,
                             engine::Slider::ValueChanged valueChanged);

// A tintable part: its sprite and the global that keeps its angle.
struct HuePart {
    SpriteWithHue* sprite = nullptr;
    float* stored = nullptr;
};
// The parts a scene's slider drives, by HueTarget 1..4 (index 0 unused).
using HueParts = std::array<HuePart, 5>;

// The value-changed step: logs the value, then tints part `target` and
// stores the value in its global; any other target only logs.
void tintHuePart(const HueParts& parts, int target, float value);
