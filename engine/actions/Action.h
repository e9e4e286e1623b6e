#pragma once
// Timed actions. An action started on a node steps from the next frame on:
// t = elapsed / duration, clamped to 0..1; a zero duration finishes at its
// first step. Actions never call back into game code.
#include "engine/base/Object.h"

namespace engine {

class Node;

class Action : public Object {
public:
    // Binds the action to its node and reads the start state.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds of the node's time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Unbinds the action. Never touches the node: it may be on its way out.
    virtual void stop() { target_ = nullptr; }
    // A fresh copy with the same parameters, not yet started.
    virtual Action* clone() const = 0;
    Node* target() const { return target_; }

protected:
    // Virtual frames are 1/60 s; sums of them drift around round durations,
    // so an action ends on the frame that reaches its duration, as timers
    // do, and drift of that size is no time to carry on.
    static constexpr double kTimeSlack = 1e-6;
    // Hands a freshly made action to the release pool (for create / clone).
    template <class T>
    static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }
    Node* target_ = nullptr;
};

// An action with a duration: subclasses implement update(t) for t in 0..1.
class FiniteAction : public Action {
public:
    float duration() const { return duration_; }
    // Seconds stepped since the start; past the duration by the overshoot
    // of the last step, which containers hand on to what follows.
    double elapsed() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ + kTimeSlack >= duration_; }
    // Sets the state at fraction t of the way.
    virtual void update(float t) = 0;
    FiniteAction* clone() const override = 0;

protected:
    explicit FiniteAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
    double elapsed_ = 0;
};

}  // namespace engine
