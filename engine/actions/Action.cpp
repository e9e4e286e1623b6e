#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void FiniteAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void FiniteAction::step(float dt) {
    elapsed_ += dt;
    firstStep_ = false;
    float t = duration_ <= 0 ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    if (duration_ <= 0) elapsed_ = std::max(elapsed_, 0.0f);
    update(t);
}

}  // namespace engine
