#pragma once
// Delivers touches and keys to the listeners of the running scene: topmost
// first (reverse draw order, children before their parent). Events for a
// node whose listeners are paused are dropped; a finger claimed before a pause
// keeps its claim, a finger that began during one is never claimed.
#include <map>
#include <memory>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Scene;

class EventDispatcher {
public:
    enum class Phase { Began, Moved, Ended };
    void dispatchTouch(Scene* scene, Phase phase, int finger, Vec2 location);
    void dispatchKeyReleased(Scene* scene, int keyCode);
    // Forgets every claimed finger (a scene change starts afresh).
    void clearClaims();
    bool fingerDown(int finger) const { return fingers_.count(finger) != 0; }

private:
    // Ends the finger's touch as cancelled for every listener that claimed it.
    void cancelTouch(int finger);
    struct Finger {
        Touch touch;
        std::vector<std::weak_ptr<TouchListener>> claims;
    };
    std::map<int, Finger> fingers_;
};

// Listeners of the subtree in dispatch order (topmost first).
void collectTouchListeners(Node* root, std::vector<std::shared_ptr<TouchListener>>& out);

}  // namespace engine
