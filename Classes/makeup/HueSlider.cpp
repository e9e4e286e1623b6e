/*
 * Sets up the tinting slider in one call and passes its value on to whichever part is being
 * tinted. The scene supplies the callback and names the current target, so the slider itself knows
 * nothing of sprites or globals.
 */
#include "makeup/HueSlider.h"

#include "engine/base/Log.h"

using namespace engine;

Slider* addHueSlider(Node* layer, const HueSliderSetup& setup, Slider::ValueChanged valueChanged) {
    Slider* slider = Slider::create("hue_slider.png", "hue_slider.png", "hue_slider_scroll_btn_sel.png");
    slider->setAnchorPoint({0.5f, 1.0f});
    slider->setMinimumValue(hue_slider::kMinimum);
    slider->setMaximumValue(hue_slider::kMaximum);
    slider->setValue(hue_slider::kStart);
    slider->setMaximumAllowedValue(hue_slider::kFingerHighest);
    slider->setMinimumAllowedValue(hue_slider::kFingerLowest);
    slider->setPosition(setup.parked.x * setup.ratio.x, setup.parked.y * setup.ratio.y);
    slider->setRotation(90);
    if (setup.swapScaleAxes)
        slider->setScale(setup.ratio.y, setup.ratio.x);
    else
        slider->setScale(setup.ratio.x, setup.ratio.y);
    slider->addValueChangedListener(std::move(valueChanged));
    layer->addChild(slider, hue_slider::kZ);
    return slider;
}

void tintHuePart(const HueParts& parts, int target, float value) {
    log("Slide Method Value St =====  %f", double(value));
    // Target 0 stops here, so a value change while no part is open leaves sprites and globals
    // alone. The check also keeps the index inside the array.
    if (target < 1 || target > 4) return;
    const HuePart& part = parts[std::size_t(target)];
    if (part.sprite) part.sprite->setHue(value);
    if (part.stored) *part.stored = value;
}
