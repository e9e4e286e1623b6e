/*
 * Reshapes the time fraction of a wrapped action. The wrapper keeps the time: its inherited step()
 * measures elapsed time against the inner duration, and update() passes the curved fraction
 * straight to the inner update(), without going through the inner step(). Start and stop are
 * forwarded so that the inner action is bound exactly as long as its wrapper.
 */
#include "engine/actions/Eases.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

bool easable(FiniteAction* inner) {
    ENGINE_ASSERT(inner, "ease of a null action");
    return inner != nullptr;
}
}  // namespace

void ActionEase::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

void ActionEase::stop() {
    inner_->stop();
    FiniteAction::stop();
}

EaseBackOut* EaseBackOut::create(FiniteAction* inner) {
    return easable(inner) ? autoreleased(new EaseBackOut(inner)) : nullptr;
}
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

float EaseBackOut::ease(float t) const {
    const float s = kBackOvershoot;
    t -= 1;
    // At t = 0.5 the shifted t is -0.5, giving 0.25 * 0.35079 + 1, about 1.088: already past the
    // target.
    return t * t * ((s + 1) * t + s) + 1;
}

EaseBackInOut* EaseBackInOut::create(FiniteAction* inner) {
    return easable(inner) ? autoreleased(new EaseBackInOut(inner)) : nullptr;
}
EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }

float EaseBackInOut::ease(float t) const {
    const float s = kBackInOutOvershoot;
    t *= 2;
    // Both halves give 0.5 at the midpoint, so the curve has no jump there.
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

EaseSineIn* EaseSineIn::create(FiniteAction* inner) {
    return easable(inner) ? autoreleased(new EaseSineIn(inner)) : nullptr;
}
EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); }

}  // namespace engine
