// Slider: the finger's value along a rotated, scaled track within the
// allowed range, code-set values and the synchronous callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Slider.h"
#include "support/Backdrop.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::writeOpaquePng;
using testing_support::Backdrop;

namespace {

// An upright hue slider: a 200 x 20 track scaled (2, 1) and turned 90
// degrees clockwise, placed by the middle of its top edge (which the turn
// brings to the right side) at (300, 700). On screen the track runs from
// y 900 (its minimum end) down to y 500, over x 280..300; the 30 x 40 thumb
// widens the hit band to x 260..320.
class SliderTest : public testing_support::EngineTest {
protected:
    Backdrop* backdrop = nullptr;
    Slider* slider = nullptr;
    std::vector<float> seen;

    void SetUp() override {
        EngineTest::SetUp();
        TextureCache::instance().removeAll();
        writeOpaquePng(FileUtils::join(tempDir(), "track.png"), 200, 20);
        writeOpaquePng(FileUtils::join(tempDir(), "fill.png"), 200, 20);
        writeOpaquePng(FileUtils::join(tempDir(), "thumb.png"), 30, 40);
        Scene* scene = Scene::create();
        backdrop = Backdrop::create();
        scene->addChild(backdrop);
        slider = Slider::create("track.png", "fill.png", "thumb.png");
        slider->setMinimumValue(0);
        slider->setMaximumValue(6.8f);
        slider->setMinimumAllowedValue(0.2f);
        slider->setMaximumAllowedValue(6.5f);
        slider->setAnchorPoint({0.5f, 1});
        slider->setRotation(90);
        slider->setScale(2, 1);
        slider->setPosition(300, 700);
        slider->addValueChangedListener([this](Slider* s) { seen.push_back(s->getValue()); });
        backdrop->addChild(slider);
        director().runWithScene(scene);
    }
};

TEST_F(SliderTest, FingerValueRunsDownFromTheTopWithinTheAllowedRange) {
    down(315, 898);  // beside the top, within the thumb's reach: the minimum,
                     // held at the allowed 0.2
    move(290, 700);  // halfway
    move(290, 600);
    up(290, 480);    // past the bottom end: held at the allowed 6.5
    ASSERT_EQ(seen.size(), 4u) << "one callback per finger event";
    EXPECT_FLOAT_EQ(seen[0], 0.2f);
    EXPECT_NEAR(seen[1], 3.4f, 1e-4);
    EXPECT_NEAR(seen[2], 5.1f, 1e-4);
    EXPECT_FLOAT_EQ(seen[3], 6.5f);
    EXPECT_FLOAT_EQ(slider->getValue(), 6.5f);
    EXPECT_EQ(backdrop->began, 0) << "a touch on the slider is swallowed";
}

TEST_F(SliderTest, TouchesOffTheRotatedSliderReachTheScreenBelow) {
    struct Case {
        const char* name;
        Vec2 touch;
    } cases[] = {
        // Unrotated, the track would lie across x 100..500 at y 680..700.
        {"where the unrotated track would be", {450, 690}},
        {"beside the thumb's reach", {330, 700}},
        {"below the bottom end", {290, 490}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backdrop->began = 0;
        tap(c.touch.x, c.touch.y);
        EXPECT_EQ(backdrop->began, 1);
        EXPECT_TRUE(seen.empty());
    }
    slider->setVisible(false);
    tap(290, 700);
    EXPECT_TRUE(seen.empty()) << "a hidden slider is not touched";
}

TEST_F(SliderTest, CodeSetValueClampsToTheFullRangeAndCallsBackEveryTime) {
    struct Case {
        float set, stored;
    } cases[] = {{3.0f, 3.0f}, {3.0f, 3.0f}, {0.1f, 0.1f}, {-1, 0}, {9, 6.8f}};
    float inCallback = -1;
    slider->addValueChangedListener([&](Slider* s) { inCallback = s->getValue(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        inCallback = -1;
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->getValue(), c.stored);
        EXPECT_FLOAT_EQ(inCallback, c.stored) << "called before setValue returns";
    }
}

TEST_F(SliderTest, ThumbAndProgressFollowTheValue) {
    slider->setValue(1.7f);  // a quarter of the way
    EXPECT_NEAR(slider->getThumb()->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(slider->getProgressBar()->getWorldBoundingBox().size.height, 100, 1e-3);
    Rect thumb = slider->getThumb()->getWorldBoundingBox();
    EXPECT_NEAR(thumb.midY(), 800, 1e-3);
    EXPECT_NEAR(thumb.midX(), 290, 1e-3);

    slider->setMaximumValue(1.0f);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f) << "a narrowed range keeps the value inside";
    EXPECT_NEAR(slider->getThumb()->getPositionX(), 200, 1e-3);
}

TEST_F(SliderTest, CallbackMayRemoveTheSlider) {
    slider->addValueChangedListener([](Slider* s) { s->removeFromParent(); });
    down(290, 700);
    up(290, 700);
    EXPECT_TRUE(backdrop->getChildren().empty());
}

}  // namespace
