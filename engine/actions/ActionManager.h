#pragma once
// Runs every node's actions, in the order they were started, while the node
// is running or belongs to the scene that is fading out. Several actions on one node run side by side; where two set
// the same property the later-started one writes last and wins.
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Scene;

class ActionManager {
public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFor(Node* target);
    int countFor(const Node* target) const;
    void beginFrame() { ++frame_; }
    void tick(float dt, const Scene* leaving = nullptr);
    void clear();

private:
    struct Entry {
        Action* action;  // retained
        Node* target;
        unsigned long long frameAdded;
        bool dead;
    };
    std::vector<Entry> entries_;
    unsigned long long frame_ = 0;
    bool ticking_ = false;
    void kill(Entry& e);
    void compact();
};

}  // namespace engine
