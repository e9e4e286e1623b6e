/*
 * Turns accumulated frame time into the fraction handed to update(); testing isDone() first keeps
 * a zero duration out of the division.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void FiniteAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void FiniteAction::step(float dt) {
    elapsed_ += dt;
    double t = isDone() ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    update(float(t));
}

}  // namespace engine
