#pragma once
// Position actions. The "To" actions read the start place when started and
// end exactly on their target. The "By" actions move by their delta from
// wherever the node is: each step adds only what changed since the last one,
// so they stack with each other and with outside setPosition calls.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveTo : public FiniteAction {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    MoveTo(float duration, Vec2 position) : FiniteAction(duration), end_(position) {}
    Vec2 start_, end_;
};

class MoveBy : public FiniteAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

protected:
    MoveBy(float duration, Vec2 delta) : FiniteAction(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;     // moves along with outside changes
    Vec2 previous_;  // where the last step put the node
};

// Hops along a straight line: at fraction t the node is lifted by
// height * 4 * f * (1 - f), f = the fraction of the current hop.
class JumpBy : public FiniteAction {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : FiniteAction(duration), delta_(delta), height_(height), jumps_(jumps < 0 ? 0 : jumps) {}
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

class JumpTo : public FiniteAction {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

protected:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : FiniteAction(duration), end_(position), height_(height), jumps_(jumps < 0 ? 0 : jumps) {}
    Vec2 end_;
    float height_;
    int jumps_;
    Vec2 start_;
};

}  // namespace engine
