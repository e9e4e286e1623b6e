// Image buttons and the vertical scroll view: hit tests in a transformed
// frame, the drag that cancels a press, and the timed glide to the bottom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ImageButton.h"
#include "engine/widgets/ScrollView.h"
#include "support/Backdrop.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::writeOpaquePng;
using testing_support::Backdrop;

namespace {

// Tests image buttons and the scroll view by sending touches through a running scene and reading
// the resulting positions, click counts and pressed states. A Backdrop under the widgets counts
// the touches that get past them, which separates a swallowed touch from one that is passed on.
// makeButton() wires each button to the shared click counter but leaves adding it to a parent to
// the test. The scroll tests build on the same fixture and follow one number, the y position of
// the inner container, as fingers drag it or a timed glide moves it.
class WidgetScreenTest : public testing_support::EngineTest {
protected:
    Backdrop* backdrop = nullptr;
    int clicks = 0;

    void SetUp() override {
        EngineTest::SetUp();
        // The cache is shared by the whole process, so a texture cached under the same name by an
        // earlier test could otherwise turn up here.
        TextureCache::instance().removeAll();
        Scene* scene = Scene::create();
        backdrop = Backdrop::create();
        scene->addChild(backdrop);
        director().runWithScene(scene);
    }
    // Placeholder images make a 128 x 128 button.
    ImageButton* makeButton(Vec2 place) {
        ImageButton* b = ImageButton::create("level.png", "level_on.png");
        b->setPosition(place);
        b->addClickListener([this](Node*) { ++clicks; });
        return b;
    }
};

using ImageButtonTest = WidgetScreenTest;

TEST_F(ImageButtonTest, HitTestFollowsRotationAndScale) {
    struct Case {
        const char* name;
        float rotation, sx, sy;
        Vec2 touch;
        bool hits;
    } cases[] = {
        {"plain, inside", 0, 1, 1, {360, 560}, true},
        {"plain, outside", 0, 1, 1, {370, 500}, false},
        // Turned 45 degrees the square's box corners are off the button.
        {"rotated, box corner", 45, 1, 1, {385, 585}, false},
        {"rotated, tip", 45, 1, 1, {300, 585}, true},
        {"stretched wide", 0, 2, 0.5f, {420, 500}, true},
        {"stretched, squashed height", 0, 2, 0.5f, {300, 540}, false},
        // A zero scale has no inverse; its position must not count as a hit.
        {"scaled to nothing", 0, 0, 0, {300, 500}, false},
    };
    // The plain button covers 236..364 by 436..564. Turned 45 degrees, its tips reach about 90.5
    // from the centre: (300, 585) is 85 up and hits, while (385, 585) lies in the bounding box but
    // outside the diamond. Scaled by (2, 0.5), the half sizes are 128 and 32, so 120 sideways hits
    // and 40 up misses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        backdrop->began = 0;
        ImageButton* b = makeButton({300, 500});
        b->setRotation(c.rotation);
        b->setScale(c.sx, c.sy);
        backdrop->addChild(b);
        tap(c.touch.x, c.touch.y);
        EXPECT_EQ(clicks, c.hits ? 1 : 0);
        EXPECT_EQ(backdrop->began, c.hits ? 0 : 1) << "a claimed touch is swallowed";
        // Without this the button of one case would still catch the touches of the next.
        b->removeFromParent();
    }
}

TEST_F(ImageButtonTest, ClicksOnReleaseInsideOnlyAndShowsPressedWhileHeld) {
    ImageButton* b = makeButton({300, 500});
    backdrop->addChild(b);
    down(300, 500);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(clicks, 0);
    move(500, 500);
    EXPECT_FALSE(b->isPressed());
    up(500, 500);
    EXPECT_EQ(clicks, 0);

    b->setTouchEnabled(false);
    tap(300, 500);
    EXPECT_EQ(clicks, 0);
    // Exactly one also proves that the earlier press, though released off the button, never
    // reached the backdrop.
    EXPECT_EQ(backdrop->began, 1);
    b->setTouchEnabled(true);
    tap(300, 500);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImageButtonTest, FixedSizeDrawsLaterImagesStretchedToTheFirst) {
    // A size unlike the 128 x 128 placeholders, so that a later image drawn at its own size would
    // show.
    writeOpaquePng(FileUtils::join(tempDir(), "locked.png"), 80, 40);
    ImageButton* b = ImageButton::create("locked.png");
    b->setPosition(300, 500);
    b->setRotation(5);
    backdrop->addChild(b);
    // Must come while the 80 x 40 image is still the one shown, as that is the size to be kept.
    b->setSizeFixedToFirstImage(true);
    // Both are 128 x 128 placeholders.
    b->loadNormalImage("open.png");
    b->loadPressedImage("open_on.png");
    EXPECT_EQ(b->getContentSize(), Size(80, 40));
    Rect button = b->getWorldBoundingBox();
    // The slight turn makes the boxes differ if an image is off centre or wrongly scaled inside
    // the button.
    for (Sprite* image : {b->getNormalImage(), b->getPressedImage()}) {
        Rect drawn = image->getWorldBoundingBox();
        EXPECT_NEAR(drawn.minX(), button.minX(), 1e-3);
        EXPECT_NEAR(drawn.minY(), button.minY(), 1e-3);
        EXPECT_NEAR(drawn.size.width, button.size.width, 1e-3);
        EXPECT_NEAR(drawn.size.height, button.size.height, 1e-3);
    }

    // Letting go of the fixed size goes back to that of the current normal image, not the first
    // one.
    b->setSizeFixedToFirstImage(false);
    EXPECT_EQ(b->getContentSize(), Size(128, 128));
}

// A full-screen view onto a container twice as tall as the screen.
class ScrollViewTest : public WidgetScreenTest {
protected:
    ScrollView* view = nullptr;
    // The container's y when its top edge meets the view's: -1024. At 0 its bottom edge does, so
    // valid offsets run from kTop to 0.
    static constexpr float kTop = 1024 - 2048;

    void SetUp() override {
        WidgetScreenTest::SetUp();
        view = ScrollView::create();
        view->setContentSize(director().visibleSize());
        view->setAnchorPoint({0.5f, 0});
        view->setPosition(288, 0);
        view->setBounceEnabled(false);
        view->setInnerContainerSize({576, 2048});
        backdrop->addChild(view);
    }
    float offset() const { return view->getInnerContainer()->getPositionY(); }
};

TEST_F(ScrollViewTest, StartsAtTheTopAndDragScrollsWithinRangeWithoutSwallowing) {
    EXPECT_FLOAT_EQ(offset(), kTop);
    down(100, 300);
    move(100, 500);
    EXPECT_FLOAT_EQ(offset(), kTop + 200);
    // 400 down from kTop + 200 would give kTop - 200, so the clamp has to act.
    move(100, 100);
    EXPECT_FLOAT_EQ(offset(), kTop) << "clamped at the top without bounce";
    // Reaches only -24; the next move of 1000 is the one that runs into the bottom end.
    move(100, 1100);
    move(100, 2100);
    up(100, 2100);
    EXPECT_FLOAT_EQ(offset(), 0) << "clamped at the bottom without bounce";
    EXPECT_EQ(backdrop->began, 1);
    EXPECT_EQ(backdrop->ended, 1);
}

TEST_F(ScrollViewTest, BounceStretchesPastTheEndAndSpringsBack) {
    view->setBounceEnabled(true);
    down(100, 300);
    move(100, 200);
    EXPECT_FLOAT_EQ(offset(), kTop - 100);
    // The first 100 started at the end and counted in full; this one starts beyond it and adds
    // only 50.
    move(100, 100);
    EXPECT_FLOAT_EQ(offset(), kTop - 150) << "half speed past the end";
    up(100, 100);
    seconds(0.3);
    EXPECT_FLOAT_EQ(offset(), kTop);
}

TEST_F(ScrollViewTest, DragFromAButtonCancelsThePressAndScrollsTheView) {
    ImageButton* b = makeButton({288, -kTop + 512});  // on screen at (288, 512)
    view->addChild(b);
    down(288, 512);
    move(288, 518);  // a wobble within the threshold
    EXPECT_TRUE(b->isPressed());
    EXPECT_FLOAT_EQ(offset(), kTop);
    // Scrolling counts from the last position, 518, and not from the touch-down, so the container
    // moves 22 and not 28.
    move(288, 540);
    EXPECT_FALSE(b->isPressed());
    EXPECT_FLOAT_EQ(offset(), kTop + 22);
    move(288, 600);
    // The button has moved up to y 594, so this release is over it; there is no click because the
    // drag had already cancelled the press.
    up(288, 600);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(offset(), kTop + 82);
    EXPECT_EQ(backdrop->began, 0);

    // The button now sits 82 higher; a wobbling tap on it still clicks.
    down(288, 600);
    move(292, 606);
    up(292, 606);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(offset(), kTop + 82);
}

TEST_F(ScrollViewTest, ScrollToBottomTakesExactlyTheTimeAndSlowsDown) {
    struct Case {
        bool attenuated;
        float progressAtHalfTime;
    } cases[] = {{true, 0.75f}, {false, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attenuated ? "attenuated" : "linear");
        // The previous case ended at the bottom, so each glide has to be put back to the top
        // first.
        view->setContentOffset(kTop);
        view->scrollToBottom(5.0f, c.attenuated);
        std::vector<float> path;
        // 294 frames are 4.9 s of the 5 s glide.
        for (int i = 0; i < 294; ++i) {
            frames(1);
            path.push_back(offset());
        }
        // Index 149 is the 150th frame, half time at 2.5 s. The slowed glide should have 256 left
        // to go there, the linear one 512.
        EXPECT_NEAR(path[149], kTop * (1 - c.progressAtHalfTime), 0.5f);
        for (size_t i = 1; i < path.size(); ++i) ASSERT_GT(path[i], path[i - 1]) << "frame " << i;
        EXPECT_LT(offset(), -0.1f) << "not there before 4.9 s";
        EXPECT_TRUE(view->isAutoScrolling());
        // Completes 300 frames, exactly 5 s.
        frames(6);
        EXPECT_FLOAT_EQ(offset(), 0) << "there at 5 s";
        EXPECT_FALSE(view->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, GlideRequestedDuringAFrameStartsWithTheNextOne) {
    ImageButton* b = makeButton({288, -kTop + 512});
    b->addClickListener([this](Node*) { view->scrollToBottom(5.0f, false); });
    view->addChild(b);
    tap(288, 512);
    // If the frame that delivered the click counted towards the glide, it would already be over
    // after these 299.
    frames(299);
    EXPECT_TRUE(view->isAutoScrolling());
    frames(1);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(offset(), 0);
}

TEST_F(ScrollViewTest, AFingerDownStopsTheGlideOnEmptySpaceOrOnAButton) {
    for (bool onButton : {false, true}) {
        SCOPED_TRACE(onButton ? "button" : "empty space");
        clicks = 0;
        view->setContentOffset(kTop);
        ImageButton* b = makeButton({288, -kTop + 512});
        view->addChild(b);
        view->scrollToBottom(5.0f, true);
        seconds(1);
        // The button has travelled with the container for a second, so the touch point is taken
        // from where it is now.
        Rect box = b->getWorldBoundingBox();
        Vec2 touch = onButton ? Vec2(box.midX(), box.midY()) : Vec2(100, 100);
        down(touch.x, touch.y);
        EXPECT_FALSE(view->isAutoScrolling());
        float stopped = offset();
        seconds(1);
        EXPECT_FLOAT_EQ(offset(), stopped);
        up(touch.x, touch.y);
        // Stopping the glide does not use up the touch: a button under the finger still gets its
        // click.
        EXPECT_EQ(clicks, onButton ? 1 : 0);
        b->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ScrollBarIsHiddenByDefaultAndSpansTheVisibleSlice) {
    Node* bar = nullptr;
    // Content goes to the inner container, so the view's other direct child is the bar.
    for (Node* child : view->getChildren())
        if (child != view->getInnerContainer()) bar = child;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    view->setScrollBarEnabled(true);
    EXPECT_TRUE(bar->isVisible());
    // Half the container shows, so the bar is half the view's height.
    EXPECT_EQ(bar->getWorldBoundingBox().maxY(), 1024);
    EXPECT_EQ(bar->getWorldBoundingBox().size.height, 512);
    // At the bottom end the bar has to touch the view's lower edge.
    view->setContentOffset(0);
    EXPECT_EQ(bar->getWorldBoundingBox().minY(), 0);
}

TEST_F(ScrollViewTest, ChildrenGoToTheInnerContainer) {
    Node* child = Node::create();
    // The z order and tag are given to the view, so finding the child by tag in the inner
    // container shows they were passed on with it.
    view->addChild(child, 3, 77);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainer()->getChildByTag(77), child);
}

}  // namespace
