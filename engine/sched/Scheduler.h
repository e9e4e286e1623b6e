#pragma once
// Timers per node. A timer runs only while its node is running (part of the
// running scene, not of one fading out); its clock starts on the frame after it was scheduled, so a
// delay of 0 fires on the next frame. Timers of one frame fire in the order
// they were scheduled. A node's timers die with the node.
#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    void scheduleTimer(Node* target, Node::TimerFn fn, float delay, bool repeat);
    void unscheduleTimer(Node* target, Node::TimerFn fn);
    void unscheduleAll(Node* target);
    bool isPending(const Node* target, Node::TimerFn fn) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // Marks a new frame: entries added from now on wait for the next one.
    void beginFrame() { ++frame_; }
    // Runs node updates, then due timers. Updates (self-animating nodes)
    // also run for the scene that is fading out; its timers stay stopped.
    void tick(float dt, const Scene* leaving = nullptr);
    void clear();
    std::size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        Node::TimerFn fn;
        double interval;
        double elapsed;
        bool repeat;
        bool dead;
        std::uint64_t frameAdded;
    };
    std::vector<Timer> timers_;
    std::vector<Node*> updates_;
    std::uint64_t frame_ = 0;
    bool ticking_ = false;
    void compact();
};

}  // namespace engine
