#include "engine/widgets/Menu.h"

#include "engine/Director.h"
#include "engine/widgets/HitTest.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/WidgetTouch.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) { return createInitialised<Menu>(items); }

bool Menu::init(std::initializer_list<MenuItemImage*> items) {
    Size visible = Director::instance().visibleSize();
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(visible);
    setPosition(visible.width / 2, visible.height / 2);
    for (MenuItemImage* item : items) addChild(item);

    listenSwallowing(this);
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) releaseTracked();
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
    const auto& kids = getChildren();
    // Children are kept in draw order: the last drawn lies on top.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isEnabled() || !isShownInTree(*item)) continue;
        Rect box = item->getWorldBoundingBox();
        // An item squashed to nothing has no surface to touch.
        if (box.size.width <= 0 || box.size.height <= 0) continue;
        if (box.containsPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    if (!enabled_ || tracked_ || !isShownInTree(*this)) return false;
    MenuItemImage* item = itemAt(touch.getLocation());
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!tracked_) return;
    if (itemAt(touch.getLocation()) == tracked_.get())
        tracked_->selected();
    else
        tracked_->unselected();
}

void Menu::touchEnded(const Touch& touch) {
    if (!tracked_) return;
    Ref<MenuItemImage> item = tracked_;
    bool stillOnIt = itemAt(touch.getLocation()) == item.get();
    releaseTracked();
    // Nothing of the menu is touched after the callback: it may remove the
    // menu or replace the scene.
    if (stillOnIt) item->activate();
}

void Menu::releaseTracked() {
    if (tracked_) tracked_->unselected();
    tracked_.reset();
}

void Menu::onExit() {
    // A finger still down when the menu leaves the scene never ends here.
    releaseTracked();
    Node::onExit();
}

}  // namespace engine
