#pragma once
// Opacity actions: from the opacity the node has when started to a target,
// rounded to whole steps of 0..255. Two fades at once both write each step;
// the later-started one writes last, so its value is what shows.
#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public FiniteAction {
public:
    static FadeTo* create(float duration, int opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    FadeTo(float duration, int opacity) : FiniteAction(duration), end_(opacity) {}
    int end_;
    int start_ = 255;
};

// To full opacity from the present one.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To nothing from the present opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
