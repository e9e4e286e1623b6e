#pragma once
// A button drawn from a normal and a pressed image. It claims and swallows a
// touch that begins on it, tested in its own frame so rotation and scale
// count, shows the pressed image while the finger is on it and clicks when
// the finger lifts there.
//
// Inside a ScrollView a press that drags further than kDragCancelDistance
// from where it began is no longer a press: the button lets go of it and
// the drag scrolls the view instead.
#include <functional>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView;
class Sprite;

class ImageButton : public Node {
public:
    using ClickCallback = std::function<void(Node* sender)>;
    static constexpr float kDragCancelDistance = 10;

    static ImageButton* create(const std::string& normalFile, const std::string& pressedFile = {});
    using Node::init;
    bool init(const std::string& normalFile, const std::string& pressedFile);
    const char* className() const override { return "ImageButton"; }

    // The button's size follows its normal image unless fixed; a fixed size
    // keeps the current one and every image is drawn stretched to it.
    void loadNormalImage(const std::string& fileName);
    void loadPressedImage(const std::string& fileName);
    void setSizeFixedToFirstImage(bool fixed);
    bool isSizeFixedToFirstImage() const { return sizeFixed_; }
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getPressedImage() const { return pressed_; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Sets the click callback, replacing an earlier one.
    void addClickListener(ClickCallback callback) { click_ = std::move(callback); }
    // Whether the pressed image shows (a finger holds the button).
    bool isPressed() const;

    void onColorChanged() override;
    void onExit() override;

private:
    template <class Widget>
    friend void listenSwallowing(Widget* widget);
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void showPressed(bool pressed);
    void layoutImages();
    void fitImage(Sprite* image);
    void letGo();

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    bool sizeFixed_ = false;
    bool touchEnabled_ = true;
    ClickCallback click_;

    bool tracking_ = false;
    int trackedFinger_ = 0;
    // Set once a press in a scroll view turned into a drag of the view.
    bool draggingView_ = false;
    Ref<ScrollView> scrollView_;
};

}  // namespace engine
