/*
 * Moves nodes along a straight line, with or without hops. The absolute versions compute each
 * position from fixed start and end points, overwriting whatever else moved the node. The relative
 * ones compare the node's position with the one they last wrote and shift their start by the
 * difference, so previous_ must match what was last set.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) { target_->setPosition(action_math::lerp(start_, end_, t)); }

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Whatever moved the node since our last step is kept.
    start_ = start_ + (target_->getPosition() - previous_);
    // From x = 10 with a delta of 100, t = 0.5 puts the node at 60; if something then adds 5,
    // start_ becomes 15 and the move ends at 115.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    start_ = start_ + (target_->getPosition() - previous_);
    // The lift is part of previous_, or the next step would take it for an outside move.
    previous_ = start_ + delta_ * t + Vec2{0, action_math::jumpLift(t, height_, jumps_)};
    target_->setPosition(previous_);
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}
JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    // With height 40 and 2 jumps, t = 0.25 is the middle of the first hop and lifts by the full
    // 40.
    target_->setPosition(action_math::lerp(start_, end_, t) + Vec2{0, action_math::jumpLift(t, height_, jumps_)});
}

}  // namespace engine
