#pragma once
// Scale and rotation actions. "To" actions read the start value when started
// and end exactly on their target; "By" actions apply only the change since
// their previous step, so they stack with each other and with outside sets.
#include "engine/actions/Action.h"

namespace engine {

class ScaleTo : public FiniteAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    ScaleTo(float duration, float sx, float sy) : FiniteAction(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale by the factor over the duration.
class ScaleBy : public FiniteAction {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;

protected:
    ScaleBy(float duration, float fx, float fy) : FiniteAction(duration), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1;        // rescaled by outside changes
    float previousX_ = 1, previousY_ = 1;  // what the last step set
};

// Turns from the present angle straight to the given one (no wrapping to
// the shorter side), so the end angle is exactly the one asked for.
class RotateTo : public FiniteAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    RotateTo(float duration, float degrees) : FiniteAction(duration), end_(degrees) {}
    float end_;
    float start_ = 0;
};

class RotateBy : public FiniteAction {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

protected:
    RotateBy(float duration, float degrees) : FiniteAction(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
    float previous_ = 0;
};

}  // namespace engine
