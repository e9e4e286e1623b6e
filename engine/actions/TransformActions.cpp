#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Scale factor of a ScaleBy at fraction t; exactly the factor at t = 1.
float factorAt(float factor, float t) { return std::lerp(1.0f, factor, t); }

// Carries an outside change of the scale into the start, as a ratio. From a
// zero scale no ratio can be told, so the start is kept.
void adoptOutsideScale(float& start, float previous, float current) {
    if (current != previous && previous != 0) start *= current / previous;
}
}  // namespace

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return autoreleased(new ScaleTo(duration, sx, sy)); }
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) { target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t)); }

ScaleBy* ScaleBy::create(float duration, float fx, float fy) { return autoreleased(new ScaleBy(duration, fx, fy)); }
ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

void ScaleBy::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    startX_ = previousX_ = target->getScaleX();
    startY_ = previousY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    adoptOutsideScale(startX_, previousX_, target_->getScaleX());
    adoptOutsideScale(startY_, previousY_, target_->getScaleY());
    // Computed from the start rather than by ratios of steps, so a factor
    // of 0 ends at exactly 0 without dividing by it.
    previousX_ = startX_ * factorAt(factorX_, t);
    previousY_ = startY_ * factorAt(factorY_, t);
    target_->setScale(previousX_, previousY_);
}

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }
RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) { target_->setRotation(std::lerp(start_, end_, t)); }

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    start_ = previous_ = target->getRotation();
}

void RotateBy::update(float t) {
    start_ += target_->getRotation() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setRotation(previous_);
}

}  // namespace engine
