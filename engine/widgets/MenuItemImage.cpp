/*
 * Shows one of two sprites as a menu item and runs a callback for it. init adds both sprites as
 * children, and from then on visibility alone switches between them. layoutImages has to follow
 * each texture change, because the item takes its size from the normal sprite. The pressed look
 * and the callback are independent: activate neither checks nor changes the look.
 */
#include "engine/widgets/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return createInitialised<MenuItemImage>(normalFile, selectedFile, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile, Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    normal_ = Sprite::create(normalFile);
    selected_ = Sprite::create(selectedFile);
    selected_->setVisible(false);
    addChild(normal_);
    addChild(selected_);
    callback_ = std::move(callback);
    layoutImages();
    return true;
}

void MenuItemImage::layoutImages() {
    // Both sprites share the middle of the normal image: at 100 by 40 they sit at (50, 20),
    // whatever the size of the pressed one.
    setContentSize(normal_->getContentSize());
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    normal_->setPosition(centre);
    selected_->setPosition(centre);
}

void MenuItemImage::setNormalImage(const std::string& fileName) {
    normal_->setTexture(fileName);
    layoutImages();
}

void MenuItemImage::setSelectedImage(const std::string& fileName) {
    selected_->setTexture(fileName);
    layoutImages();
}

void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling in mid-press also drops the pressed look; enabling leaves the look alone.
    if (!enabled) unselected();
}

void MenuItemImage::selected() {
    isSelected_ = true;
    normal_->setVisible(false);
    selected_->setVisible(true);
}

void MenuItemImage::unselected() {
    isSelected_ = false;
    normal_->setVisible(true);
    selected_->setVisible(false);
}

void MenuItemImage::activate() {
    // Invoking an empty std::function throws, so an item without a callback does nothing.
    if (!enabled_ || !callback_) return;
    // Called through a copy: the callback may replace itself or remove the
    // item, and nothing of the item is touched afterwards.
    Callback callback = callback_;
    callback(this);
}

void MenuItemImage::onColorChanged() {
    // Opacity does not cascade in the scene graph; the item is one picture.
    if (!normal_) return;
    normal_->setOpacity(getOpacity());
    selected_->setOpacity(getOpacity());
}

}  // namespace engine
