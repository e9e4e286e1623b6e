#pragma once
// A vertical scroll view: a window of the given size onto an inner container
// that holds the scrolled children. The container's vertical offset runs from
// (view height - container height), showing the container's top, up to 0,
// showing its bottom; a new container starts at its top.
//
// The view listens without swallowing, so nodes below it still see every
// touch that does not begin on a widget inside it. A widget inside that
// claims a touch hands the gesture on (touchBegan/Moved/Ended) once it turns
// out to be a drag, so dragging anywhere scrolls.
#include <cstdint>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ScrollView : public Node {
public:
    static ScrollView* create();
    bool init() override;
    const char* className() const override { return "ScrollView"; }

    // Children go into the inner container (hides Node::addChild on purpose).
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    Node* getInnerContainer() const { return container_; }
    // Never smaller than the view; shows the container's top.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    void setContentSize(Size size) override;

    // With bounce a drag may pull the container past its ends (at half the
    // finger's speed); it springs back when the finger lifts. Without, the
    // offset stays within its range.
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    // A thin bar at the right edge showing the visible part; off by default.
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }

    float getContentOffset() const;
    void setContentOffset(float offset);
    float minContentOffset() const;

    // Glides to the bottom over exactly the given time, starting with the
    // next frame. attenuated: ease-out quadratic, p(t) = 1 - (1 - t)^2,
    // fast at first and settling at the end; otherwise linear.
    void scrollToBottom(float seconds, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }

    // The drag gesture, from the view's own listener or a claiming child.
    // touchBegan: the finger takes hold (any glide stops) and from now on it
    // alone drives the view; touchMoved follows its last step; touchEnded
    // takes the last step and lets go.
    void touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);

    void update(float dt) override;
    void onExit() override;

private:
    void startAutoScroll(float target, float seconds, bool attenuated);
    void placeContainer(float offset);
    void placeScrollBar();
    void dragBy(const Touch& touch);

    Node* container_ = nullptr;
    Sprite* scrollBar_ = nullptr;
    bool bounce_ = false;
    bool scrollBarEnabled_ = false;

    bool dragging_ = false;
    int dragFinger_ = 0;

    bool autoScrolling_ = false;
    bool autoAttenuated_ = false;
    float autoFrom_ = 0, autoTo_ = 0;
    double autoDuration_ = 0, autoElapsed_ = 0;
    std::uint64_t autoStartFrame_ = 0;
};

}  // namespace engine
