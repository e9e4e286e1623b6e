#pragma once
// A menu entry drawn from a normal and a pressed image. The item is as large
// as its normal image; the pressed image is centred on it. A Menu drives the
// pressed look and calls activate() when a tap ends on the item.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = {});
    using Node::init;
    bool init(const std::string& normalFile, const std::string& selectedFile, Callback callback);
    const char* className() const override { return "MenuItemImage"; }

    // Replaces the normal image only; the pressed image stays as it was.
    void setNormalImage(const std::string& fileName);
    void setSelectedImage(const std::string& fileName);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A disabled item is not hit: touches on it reach whatever lies below.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Pressed look on and off.
    void selected();
    void unselected();
    bool isSelected() const { return isSelected_; }
    // Runs the callback with this item as the sender (enabled items only).
    void activate();

    void onColorChanged() override;

private:
    void layoutImages();

    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool isSelected_ = false;
};

}  // namespace engine
