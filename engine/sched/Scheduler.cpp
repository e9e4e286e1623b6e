/*
 * Keeps two flat lists, timers and per-frame updates, and steps both from tick, updates first. A
 * removal only marks its entry, and compact erases marked entries once no tick is running. Targets
 * are raw pointers, so a node has to be unscheduled before it is destroyed.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Virtual frames are 1/60 s; sums of them drift below round delays.
constexpr double kTimeSlack = 1e-6;
}

void Scheduler::scheduleTimer(Node* target, Node::TimerFn fn, float delay, bool repeat) {
    // A repeated request changes neither the delay nor the elapsed time of the pending timer.
    if (isPending(target, fn)) return;
    timers_.push_back({target, fn, std::max(0.0, double(delay)), 0.0, repeat, false, frame_});
}

void Scheduler::unscheduleTimer(Node* target, Node::TimerFn fn) {
    for (auto& t : timers_)
        if (t.target == target && t.fn == fn) t.dead = true;
    compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) t.dead = true;
    for (auto& u : updates_)
        if (u == target) u = nullptr;
    compact();
}

bool Scheduler::isPending(const Node* target, Node::TimerFn fn) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.dead && t.target == target && t.fn == fn; });
}

void Scheduler::scheduleUpdate(Node* target) {
    if (std::find(updates_.begin(), updates_.end(), target) == updates_.end()) updates_.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u == target) u = nullptr;
    compact();
}

void Scheduler::compact() {
    // Erasing during a tick would shift entries under its index loops, so the marks wait for the
    // compact at its end.
    if (ticking_) return;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                  timers_.end());
    updates_.erase(std::remove(updates_.begin(), updates_.end(), nullptr), updates_.end());
}

void Scheduler::tick(float dt, const Scene* leaving) {
    ticking_ = true;
    // Index loops: callbacks may add entries (appended, so they wait for the
    // next frame) or kill entries (marked dead, removed after the loop).
    for (size_t i = 0; i < updates_.size(); ++i) {
        Node* n = updates_[i];
        if (!n || !n->animates(leaving)) continue;
        // Keeps the node alive if its own update removes it from the tree.
        Ref<Node> hold(n);
        n->update(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        // A timer added during this frame, even by a callback below, is passed over until
        // beginFrame advances the counter.
        if (timers_[i].dead || timers_[i].frameAdded >= frame_) continue;
        Node* target = timers_[i].target;
        if (!target->isRunning()) continue;
        timers_[i].elapsed += dt;
        // The slack lets 0.4999995 elapsed seconds satisfy a 0.5 second interval instead of
        // costing another frame.
        if (timers_[i].elapsed + kTimeSlack < timers_[i].interval) continue;
        Node::TimerFn fn = timers_[i].fn;
        float elapsed = float(timers_[i].elapsed);
        if (timers_[i].repeat) {
            // The remainder carries over, with at most one call per tick: a 0.1 interval after a
            // 0.35 step fires once and keeps 0.25 for later frames.
            timers_[i].elapsed -= timers_[i].interval;
            if (timers_[i].interval <= 0) timers_[i].elapsed = 0;
        } else {
            timers_[i].dead = true;  // no longer pending once it fires
        }
        Ref<Node> hold(target);
        (target->*fn)(elapsed);
    }
    ticking_ = false;
    compact();
}

void Scheduler::clear() {
    timers_.clear();
    updates_.clear();
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; });
}

}  // namespace engine
