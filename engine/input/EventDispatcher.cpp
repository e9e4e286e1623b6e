#include "engine/input/EventDispatcher.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
void collectNodes(Node* node, std::vector<Node*>& out) {
    // Draw order is: children with z < 0, the node, the rest; reverse it.
    const auto& kids = node->getChildren();
    size_t split = 0;
    while (split < kids.size() && kids[split]->getLocalZOrder() < 0) ++split;
    for (size_t i = kids.size(); i-- > split;) collectNodes(kids[i], out);
    out.push_back(node);
    for (size_t i = split; i-- > 0;) collectNodes(kids[i], out);
}

bool deliverable(const Node* owner) { return owner && owner->isRunning() && !owner->listenersPaused(); }
}  // namespace

void collectTouchListeners(Node* root, std::vector<std::shared_ptr<TouchListener>>& out) {
    std::vector<Node*> nodes;
    collectNodes(root, nodes);
    for (Node* n : nodes)
        for (const auto& l : n->touchListeners()) out.push_back(l);
}

void EventDispatcher::cancelTouch(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    Touch touch = it->second.touch;
    // Nothing moved since the last event: a listener that follows the finger
    // by steps must not take the last one twice.
    touch.previousLocation = touch.location;
    auto claims = std::move(it->second.claims);
    fingers_.erase(it);
    for (auto& weak : claims) {
        auto l = weak.lock();
        if (!l || !l->owner || !l->owner->isRunning()) continue;
        // A cancel only lets go, so it reaches a paused listener too: no
        // widget stays pressed through a pause. An end acts, so it waits.
        if (l->onTouchCancelled)
            l->onTouchCancelled(touch);
        else if (l->onTouchEnded && deliverable(l->owner))
            l->onTouchEnded(touch);
    }
}

void EventDispatcher::dispatchTouch(Scene* scene, Phase phase, int finger, Vec2 location) {
    if (phase == Phase::Began) {
        // A second down for a finger that is down means its lift was lost
        // (touch screens and window systems do drop them): end the old touch
        // first, or a widget still holding it would refuse every new one.
        cancelTouch(finger);
        Finger f;
        f.touch.id = finger;
        f.touch.location = f.touch.startLocation = f.touch.previousLocation = location;
        fingers_[finger] = f;
        if (!scene) return;
        std::vector<std::shared_ptr<TouchListener>> listeners;
        collectTouchListeners(scene, listeners);
        for (auto& l : listeners) {
            if (!deliverable(l->owner) || !l->onTouchBegan) continue;
            // A handler may end the touch's finger (scene change); stop then.
            if (!fingers_.count(finger)) return;
            Touch& t = fingers_[finger].touch;
            if (l->onTouchBegan(t)) {
                if (!fingers_.count(finger)) return;
                fingers_[finger].claims.push_back(l);
                if (l->swallowTouches) break;
            }
        }
        return;
    }
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    Touch touch = it->second.touch;
    auto claims = it->second.claims;
    if (phase == Phase::Ended) fingers_.erase(it);
    for (auto& weak : claims) {
        auto l = weak.lock();
        if (!l || !deliverable(l->owner)) continue;
        if (phase == Phase::Moved && l->onTouchMoved) l->onTouchMoved(touch);
        if (phase == Phase::Ended && l->onTouchEnded) l->onTouchEnded(touch);
    }
}

void EventDispatcher::dispatchKeyReleased(Scene* scene, int keyCode) {
    if (!scene) return;
    std::vector<Node*> nodes;
    collectNodes(scene, nodes);
    std::vector<std::shared_ptr<KeyListener>> listeners;
    for (Node* n : nodes)
        for (const auto& l : n->keyListeners()) listeners.push_back(l);
    for (auto& l : listeners)
        if (deliverable(l->owner) && l->onKeyReleased) l->onKeyReleased(keyCode);
}

void EventDispatcher::clearClaims() { fingers_.clear(); }

}  // namespace engine
