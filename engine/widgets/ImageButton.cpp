#include "engine/widgets/ImageButton.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/HitTest.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/WidgetTouch.h"

namespace engine {
namespace {
ScrollView* enclosingScrollView(Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}
}  // namespace

ImageButton* ImageButton::create(const std::string& normalFile, const std::string& pressedFile) {
    return createInitialised<ImageButton>(normalFile, pressedFile);
}

bool ImageButton::init(const std::string& normalFile, const std::string& pressedFile) {
    setAnchorPoint({0.5f, 0.5f});
    normal_ = Sprite::create(normalFile);
    // Without a pressed image the normal one stands in for it.
    pressed_ = Sprite::create(pressedFile.empty() ? normalFile : pressedFile);
    pressed_->setVisible(false);
    addChild(normal_);
    addChild(pressed_);
    layoutImages();

    listenSwallowing(this);
    return true;
}

void ImageButton::loadNormalImage(const std::string& fileName) {
    normal_->setTexture(fileName);
    layoutImages();
}

void ImageButton::loadPressedImage(const std::string& fileName) {
    pressed_->setTexture(fileName);
    layoutImages();
}

void ImageButton::setSizeFixedToFirstImage(bool fixed) {
    sizeFixed_ = fixed;
    layoutImages();
}

void ImageButton::layoutImages() {
    if (!sizeFixed_) setContentSize(normal_->getContentSize());
    fitImage(normal_);
    fitImage(pressed_);
}

void ImageButton::fitImage(Sprite* image) {
    Size button = getContentSize(), own = image->getContentSize();
    image->setPosition(button.width / 2, button.height / 2);
    if (!sizeFixed_ || own.width <= 0 || own.height <= 0) {
        image->setScale(1);
        return;
    }
    image->setScale(button.width / own.width, button.height / own.height);
}

void ImageButton::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) letGo();
}

bool ImageButton::touchBegan(const Touch& touch) {
    if (!touchEnabled_ || tracking_ || !isShownInTree(*this) || !hitsContent(*this, touch.getLocation()))
        return false;
    tracking_ = true;
    trackedFinger_ = touch.id;
    draggingView_ = false;
    scrollView_ = enclosingScrollView(this);
    // A finger on a button still stops the view's glide.
    if (scrollView_) scrollView_->stopAutoScroll();
    showPressed(true);
    return true;
}

void ImageButton::touchMoved(const Touch& touch) {
    if (!tracking_ || touch.id != trackedFinger_) return;
    if (draggingView_) {
        scrollView_->touchMoved(touch);
        return;
    }
    if (scrollView_ && (touch.getLocation() - touch.getStartLocation()).length() > kDragCancelDistance) {
        draggingView_ = true;
        showPressed(false);
        scrollView_->touchBegan(touch);
        scrollView_->touchMoved(touch);
        return;
    }
    showPressed(hitsContent(*this, touch.getLocation()));
}

void ImageButton::touchEnded(const Touch& touch) {
    if (!tracking_ || touch.id != trackedFinger_) return;
    if (draggingView_) {
        Ref<ScrollView> view = scrollView_;
        letGo();
        view->touchEnded(touch);
        return;
    }
    bool inside = hitsContent(*this, touch.getLocation());
    letGo();
    if (!inside || !click_) return;
    // Called through a copy: the click may replace itself, remove the button
    // or replace the scene, and nothing of the button is touched afterwards.
    ClickCallback click = click_;
    click(this);
}

void ImageButton::touchCancelled(const Touch& touch) {
    if (!tracking_ || touch.id != trackedFinger_) return;
    Ref<ScrollView> view;
    if (draggingView_) view = scrollView_;
    letGo();
    // The view settles as after a lift; the button never clicks.
    if (view) view->touchEnded(touch);
}

void ImageButton::letGo() {
    tracking_ = false;
    draggingView_ = false;
    scrollView_.reset();
    showPressed(false);
}

bool ImageButton::isPressed() const { return pressed_->isVisible(); }

void ImageButton::showPressed(bool pressed) {
    normal_->setVisible(!pressed);
    pressed_->setVisible(pressed);
}

void ImageButton::onColorChanged() {
    // Opacity does not cascade in the scene graph; the button is one picture.
    if (!normal_) return;
    normal_->setOpacity(getOpacity());
    pressed_->setOpacity(getOpacity());
}

void ImageButton::onExit() {
    // A finger still down when the button leaves the scene never ends here;
    // letting go also breaks the hold on the enclosing view.
    letGo();
    Node::onExit();
}

}  // namespace engine
