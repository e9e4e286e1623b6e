#pragma once
// Listeners are owned by the node they are attached to and live as long as it.
#include <functional>

#include "engine/input/Touch.h"

namespace engine {

class Node;

// Reports each finger separately. A began handler that returns true claims
// the finger; moved and ended then reach it. A swallowing listener's claim
// stops the touch reaching listeners below it.
//
// A touch that is abandoned (its finger comes down again without a lift
// having arrived) is cancelled at its last known place: onTouchCancelled
// reaches every claim, paused or not, and where no cancel handler is set
// onTouchEnded reaches the claims that are not paused.
class TouchListener {
public:
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    bool swallowTouches = false;
    Node* owner = nullptr;
};

class KeyListener {
public:
    std::function<void(int keyCode)> onKeyReleased;
    Node* owner = nullptr;
};

}  // namespace engine
