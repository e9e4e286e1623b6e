#pragma once
// Putting actions in time: a pause, one action after another, and endless
// repetition.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public FiniteAction {
public:
    static DelayTime* create(float duration);
    void update(float /*t*/) override {}
    DelayTime* clone() const override;

protected:
    explicit DelayTime(float duration) : FiniteAction(duration) {}
};

// Runs its actions one after another. Each starts (and reads its start
// state) when reached; a step that crosses the end of one hands the rest
// of its time to the next, and zero-duration actions act as they are
// reached, in the same step. Stops early when its node is removed.
class Sequence : public FiniteAction {
public:
    // Null entries are skipped (and reported).
    static Sequence* create(std::initializer_list<FiniteAction*> actions);
    template <class... Rest>
    static Sequence* create(FiniteAction* first, Rest*... rest) {
        return create({first, rest...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;

protected:
    explicit Sequence(std::vector<Ref<FiniteAction>> actions);
    std::vector<Ref<FiniteAction>> actions_;
    std::vector<double> ends_;  // end time of each action from the start
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Restarts its action whenever it ends, forever. The overshoot of a loop
// that ends inside a step is stepped into the next loop, so a loop length
// that is no whole number of frames keeps its time.
class RepeatForever : public Action {
public:
    // Null (and reported) for a null action.
    static RepeatForever* create(FiniteAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;

protected:
    explicit RepeatForever(FiniteAction* action) : inner_(action) {}
    Ref<FiniteAction> inner_;
};

}  // namespace engine
