#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionManager::add(Action* action, Node* target) {
    action->retain();
    action->startWithTarget(target);
    entries_.push_back({action, target, frame_, false});
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_)
        if (e.action == action) kill(e);
    compact();
}

void ActionManager::removeAllFor(Node* target) {
    for (auto& e : entries_)
        if (e.target == target) kill(e);
    compact();
}

void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    // Unbinding at once lets an action that is stopped inside its own step
    // (a remove-self in a sequence) see it and step no further.
    e.action->stop();
}

int ActionManager::countFor(const Node* target) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return !e.dead && e.target == target; }));
}

void ActionManager::tick(float dt, const Scene* leaving) {
    ticking_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        if (e.dead || e.frameAdded >= frame_ || !e.target->animates(leaving)) continue;
        Ref<Node> hold(e.target);
        e.action->step(dt);
        // An entry the step already stopped (a RemoveSelf) stays as it is.
        if (e.action->isDone()) kill(entries_[i]);
    }
    ticking_ = false;
    compact();
}

void ActionManager::compact() {
    if (ticking_) return;
    auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
    std::vector<Action*> released;
    for (auto it = dead; it != entries_.end(); ++it) released.push_back(it->action);
    entries_.erase(dead, entries_.end());
    for (Action* a : released) a->release();
}

void ActionManager::clear() {
    for (auto& e : entries_) kill(e);
    compact();
}

}  // namespace engine
