#pragma once
// Widgets take the touches that begin on them and let nothing below see them.
#include <memory>

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

// Attaches a swallowing listener that calls widget->touchBegan/Moved/Ended,
// and touchCancelled for an abandoned touch (the widget lets go, no click).
template <class Widget>
void listenSwallowing(Widget* widget) {
    auto listener = std::make_shared<TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [widget](Touch& t) { return widget->touchBegan(t); };
    listener->onTouchMoved = [widget](Touch& t) { widget->touchMoved(t); };
    listener->onTouchEnded = [widget](Touch& t) { widget->touchEnded(t); };
    listener->onTouchCancelled = [widget](Touch& t) { widget->touchCancelled(t); };
    widget->addTouchListener(listener);
}

}  // namespace engine
