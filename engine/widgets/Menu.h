#pragma once
// Holds menu items and turns taps on them into item callbacks. The menu
// sits like a layer with its origin at its position, which defaults to the
// centre of the visible area, so items are placed relative to that centre.
//
// A touch is claimed (and swallowed) only when it begins on an enabled,
// visible item; the topmost item wins where items overlap. The item looks
// pressed while the finger stays on it and fires when the finger lifts
// there. Touches on disabled items or on empty space are left to the nodes
// below.
#include <initializer_list>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItemImage;

class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items = {});
    using Node::init;
    bool init(std::initializer_list<MenuItemImage*> items);
    const char* className() const override { return "Menu"; }

    // A disabled menu claims no touches at all.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item a touch at this world point would hit, or null.
    MenuItemImage* itemAt(Vec2 world) const;

    void onExit() override;

private:
    template <class Widget>
    friend void listenSwallowing(Widget* widget);
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch&) { releaseTracked(); }
    void releaseTracked();

    bool enabled_ = true;
    // The item under the claimed finger; one finger at a time.
    Ref<MenuItemImage> tracked_;
};

}  // namespace engine
