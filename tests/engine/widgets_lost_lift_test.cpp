// A finger that comes down again before its lift arrived (touch screens and
// window systems do lose lifts): every widget lets go of the abandoned touch
// without acting on it, and the new touch works as on a fresh widget.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ImageButton.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "support/Backdrop.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::Backdrop;

namespace {

// Placeholder images are 128 x 128; each widget is centred on kAt.
constexpr Vec2 kAt{288, 512};
constexpr int kFinger = 3;

struct Pressable {
    std::function<bool()> pressed;
};

struct Case {
    const char* name;
    std::function<Pressable(Node* screen, int* fired)> make;
};

Pressable button(Node* screen, int* fired) {
    ImageButton* b = ImageButton::create("b.png", "b_on.png");
    b->setPosition(kAt);
    b->addClickListener([fired](Node*) { ++*fired; });
    screen->addChild(b);
    return {[b] { return b->isPressed(); }};
}

Pressable buttonInScrollView(Node* screen, int* fired) {
    ScrollView* view = ScrollView::create();
    view->setContentSize({576, 1024});
    screen->addChild(view);
    ImageButton* b = ImageButton::create("b.png", "b_on.png");
    b->setPosition(kAt);
    b->addClickListener([fired](Node*) { ++*fired; });
    view->addChild(b);
    return {[b] { return b->isPressed(); }};
}

Pressable menuItem(Node* screen, int* fired) {
    auto* item = MenuItemImage::create("m.png", "m_on.png", [fired](Node*) { ++*fired; });
    Menu* menu = Menu::create({item});
    menu->setPosition(kAt);
    screen->addChild(menu);
    return {[item] { return item->isSelected(); }};
}

class LostLiftTest : public testing_support::EngineTest {
protected:
    Backdrop* backdrop = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        TextureCache::instance().removeAll();
        Scene* scene = Scene::create();
        backdrop = Backdrop::create();
        scene->addChild(backdrop);
        director().runWithScene(scene);
    }
};

class LostLiftWidgetTest : public LostLiftTest, public testing::WithParamInterface<Case> {};

TEST_P(LostLiftWidgetTest, SecondDownReplacesTheTouchAndNothingStaysPressed) {
    int fired = 0;
    Pressable widget = GetParam().make(backdrop, &fired);
    down(kAt.x, kAt.y, kFinger);
    down(kAt.x + 5, kAt.y, kFinger);  // the lift of the first was lost
    EXPECT_EQ(fired, 0) << "an abandoned touch must not act";
    EXPECT_TRUE(widget.pressed()) << "the new touch holds the widget";
    up(kAt.x + 5, kAt.y, kFinger);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(widget.pressed());

    // Lost on the widget, the next touch lands elsewhere: the widget lets go.
    down(kAt.x, kAt.y, kFinger);
    down(20, 20, kFinger);
    EXPECT_FALSE(widget.pressed());
    up(20, 20, kFinger);
    tap(kAt.x, kAt.y);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(backdrop->began, backdrop->ended) << "every touch the screen took was ended";
}

INSTANTIATE_TEST_SUITE_P(Widgets, LostLiftWidgetTest,
                         testing::Values(Case{"Button", button}, Case{"ButtonInScrollView", buttonInScrollView},
                                         Case{"MenuItem", menuItem}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The slider's value follows the new touch, not the abandoned one.
TEST_F(LostLiftTest, SliderFollowsTheNewTouch) {
    Slider* slider = Slider::create("track.png", "fill.png", "thumb.png");
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    slider->setPosition(kAt);
    backdrop->addChild(slider);
    down(kAt.x - 60, kAt.y, kFinger);
    float first = slider->getValue();
    down(kAt.x + 60, kAt.y, kFinger);
    EXPECT_GT(slider->getValue(), first + 0.5f);
    up(kAt.x + 60, kAt.y, kFinger);
}

}  // namespace
