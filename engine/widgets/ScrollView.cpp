/*
 * Scrolls a container of children vertically within a view, by drag, by timed glide or by direct
 * offset. Each way ends in placeContainer, which moves the container and the scroll bar together.
 * A glide advances in update only while autoScrolling_ is set, and a new touch stops it. Letting
 * go past an end starts a short glide back through the same code as scrollToBottom.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <memory>

#include "engine/Director.h"
#include "engine/input/EventListener.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/HitTest.h"

namespace engine {
namespace {
// Frame steps of 1/60 s add up a hair short of round durations.
constexpr double kTimeSlack = 1e-6;
constexpr float kBounceBackSeconds = 0.3f;
constexpr float kScrollBarWidth = 6, kScrollBarMargin = 2;
// Premultiplied half-transparent grey.
constexpr std::uint32_t kScrollBarPixel = 0x80404040;
}  // namespace

ScrollView* ScrollView::create() { return createInitialised<ScrollView>(); }

bool ScrollView::init() {
    container_ = Node::create();
    // The qualified call is needed: this class's own addChild would try to put the container into
    // itself.
    Node::addChild(container_, 0);
    scrollBar_ = Sprite::createWithTexture(Texture::createWithPixels(1, 1, {kScrollBarPixel}));
    // With a one-pixel texture anchored at its corner, the bar's scale is its size and its
    // position is its lower left corner.
    scrollBar_->setAnchorPoint({0, 0});
    scrollBar_->setVisible(false);
    Node::addChild(scrollBar_, 1);

    auto listener = std::make_shared<TouchListener>();
    // Not swallowing: the screen below still hears every touch.
    listener->swallowTouches = false;
    listener->onTouchBegan = [this](Touch& t) {
        if (!isShownInTree(*this) || !hitsContent(*this, t.getLocation())) return false;
        touchBegan(t);
        return true;
    };
    listener->onTouchMoved = [this](Touch& t) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch& t) { touchEnded(t); };
    addTouchListener(listener);
    return true;
}

void ScrollView::addChild(Node* child) { container_->addChild(child); }
void ScrollView::addChild(Node* child, int z) { container_->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { container_->addChild(child, z, tag); }

Size ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    // A container at least as high as the view keeps minContentOffset at or below 0, the order of
    // bounds that std::clamp requires.
    container_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    stopAutoScroll();
    placeContainer(minContentOffset());
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    if (!container_) return;
    Size inner = container_->getContentSize();
    container_->setContentSize({std::max(inner.width, size.width), std::max(inner.height, size.height)});
    // A larger view shortens the range: with a container of 1000, growing the view from 300 to 500
    // moves an offset of -700 to -500.
    placeContainer(std::clamp(getContentOffset(), minContentOffset(), 0.0f));
}

float ScrollView::getContentOffset() const { return container_->getPositionY(); }

float ScrollView::minContentOffset() const {
    return getContentSize().height - container_->getContentSize().height;
}

void ScrollView::setContentOffset(float offset) {
    stopAutoScroll();
    placeContainer(std::clamp(offset, minContentOffset(), 0.0f));
}

void ScrollView::placeContainer(float offset) {
    container_->setPosition(0, offset);
    placeScrollBar();
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    scrollBarEnabled_ = enabled;
    placeScrollBar();
}

void ScrollView::placeScrollBar() {
    float viewH = getContentSize().height, innerH = container_->getContentSize().height;
    // Past this test the ratio lies between 0 and 1, and the division by the container height
    // can't be by zero.
    bool scrollable = innerH > viewH && viewH > 0;
    scrollBar_->setVisible(scrollBarEnabled_ && scrollable);
    if (!scrollable) return;
    // The bar stands for the visible slice of the container, scaled to the view.
    float ratio = viewH / innerH;
    scrollBar_->setScale(kScrollBarWidth, viewH * ratio);
    // With a view of 300 and a container of 1200 the bar is 75 high; offset -900 puts it at 225,
    // touching the top, and offset 0 at the bottom.
    scrollBar_->setPosition(getContentSize().width - kScrollBarWidth - kScrollBarMargin,
                            -getContentOffset() * ratio);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) { startAutoScroll(0, seconds, attenuated); }

void ScrollView::startAutoScroll(float target, float seconds, bool attenuated) {
    // Without a positive duration the container jumps at once, which also keeps update from
    // dividing by zero.
    if (seconds <= 0) {
        stopAutoScroll();
        placeContainer(target);
        return;
    }
    autoScrolling_ = true;
    autoAttenuated_ = attenuated;
    autoFrom_ = getContentOffset();
    autoTo_ = target;
    autoDuration_ = seconds;
    autoElapsed_ = 0;
    // Like an action, the glide's clock starts on the next frame.
    autoStartFrame_ = Director::instance().frameCount();
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!autoScrolling_ || Director::instance().frameCount() == autoStartFrame_) return;
    autoElapsed_ += dt;
    if (autoElapsed_ + kTimeSlack >= autoDuration_) {
        float target = autoTo_;
        stopAutoScroll();
        // Placed on the target itself, so no rounding from the interpolation remains.
        placeContainer(target);
        return;
    }
    float t = float(autoElapsed_ / autoDuration_);
    // Halfway through a glide from -700 to 0, the attenuated form has covered 0.75 of the way
    // (-175), the linear one 0.5 (-350).
    float progress = autoAttenuated_ ? 1 - (1 - t) * (1 - t) : t;
    placeContainer(autoFrom_ + (autoTo_ - autoFrom_) * progress);
}

void ScrollView::onExit() {
    // Leaving the scene ends the glide, as it ends a node's actions.
    stopAutoScroll();
    // Moves of a finger still down are ignored from here on, until a new touchBegan.
    dragging_ = false;
    Node::onExit();
}

void ScrollView::touchBegan(const Touch& touch) {
    stopAutoScroll();
    dragging_ = true;
    // The latest finger wins: a second one taking hold replaces the first, whose moves and end are
    // then ignored.
    dragFinger_ = touch.id;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (dragging_ && touch.id == dragFinger_) dragBy(touch);
}

void ScrollView::touchEnded(const Touch& touch) {
    if (!dragging_ || touch.id != dragFinger_) return;
    dragBy(touch);
    dragging_ = false;
    float offset = getContentOffset();
    float settled = std::clamp(offset, minContentOffset(), 0.0f);
    // clamp returns an offset within range unchanged, so the exact comparison holds only past an
    // end: 40 glides back to 0.
    if (settled != offset) startAutoScroll(settled, kBounceBackSeconds, true);
}

void ScrollView::dragBy(const Touch& touch) {
    Vec2 from, to;
    // Measuring in the view's own frame keeps the content under the finger when the view is
    // scaled: at scale 2, a move of 20 in the world scrolls by 10. If either point can't be
    // converted, the step is dropped.
    if (!worldToLocal(*this, touch.getPreviousLocation(), from) || !worldToLocal(*this, touch.getLocation(), to))
        return;
    float offset = getContentOffset();
    float step = to.y - from.y;
    float lowest = minContentOffset();
    if (!bounce_) {
        placeContainer(std::clamp(offset + step, lowest, 0.0f));
        return;
    }
    // Past an end the container follows at half speed, feeling stretched.
    if (offset < lowest || offset > 0) step *= 0.5f;
    // The offset before the step decides the speed, so the step that crosses an end counts in
    // full: from -10, a step of 30 leads to 20, and the next 30 only to 35.
    placeContainer(offset + step);
}

}  // namespace engine
