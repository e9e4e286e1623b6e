#pragma once
// Eases: run an action with its time fraction reshaped. Every curve maps
// 1 to exactly 1, so the inner action still ends on its target; in between
// the eased fraction may leave 0..1, which makes the inner action overshoot
// and come back.
#include "engine/actions/Action.h"

namespace engine {

class ActionEase : public FiniteAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit ActionEase(FiniteAction* inner) : FiniteAction(inner->duration()), inner_(inner) {}
    virtual float ease(float t) const = 0;
    Ref<FiniteAction> inner_;
};

// Overshoots by about 10 % and settles back.
class EaseBackOut : public ActionEase {
public:
    // Null (and reported) for a null action, as for every ease.
    static EaseBackOut* create(FiniteAction* inner);
    EaseBackOut* clone() const override;

protected:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

// Backs off a little first, overshoots a little at the end.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(FiniteAction* inner);
    EaseBackInOut* clone() const override;

protected:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

// Starts slowly along a quarter cosine.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(FiniteAction* inner);
    EaseSineIn* clone() const override;

protected:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

}  // namespace engine
