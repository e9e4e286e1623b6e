#pragma once
// Zero-duration actions: they act once, at their first step, or at once when
// a sequence reaches them.
#include "engine/actions/Action.h"

namespace engine {

class InstantAction : public FiniteAction {
public:
    void update(float t) override;

protected:
    InstantAction() : FiniteAction(0) {}
    virtual void perform() = 0;
};

// Sets the horizontal flip of a Sprite; other nodes are left alone.
class FlipX : public InstantAction {
public:
    static FlipX* create(bool flipped);
    FlipX* clone() const override;

protected:
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    void perform() override;
    bool flipped_;
};

// Takes its node out of its parent, which stops the node's actions.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;

protected:
    void perform() override;
};

}  // namespace engine
