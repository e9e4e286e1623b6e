/*
 * Runs actions one after another, or one over and over. A sequence finds the child that its own
 * time falls in by the end times in ends_; each child passed on the way gets update(1) and is
 * stopped before the next one starts, so a later child reads the state the earlier ones left.
 * Children of a sequence are driven through update() alone, while a repeat calls step() on its
 * inner action and needs the elapsed time that this counts.
 */
#include "engine/actions/SequenceActions.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
DelayTime* DelayTime::clone() const { return create(duration_); }

namespace {
float totalDuration(const std::vector<Ref<FiniteAction>>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->duration();
    return float(sum);
}
}  // namespace

Sequence::Sequence(std::vector<Ref<FiniteAction>> actions)
    : FiniteAction(totalDuration(actions)), actions_(std::move(actions)) {
    // Durations 1, 0 and 2 give end times 1, 1 and 3.
    double end = 0;
    for (const auto& a : actions_) ends_.push_back(end += a->duration());
}

Sequence* Sequence::create(std::initializer_list<FiniteAction*> actions) {
    std::vector<Ref<FiniteAction>> kept;
    for (FiniteAction* a : actions) {
        ENGINE_ASSERT(a, "null action in a sequence");
        if (a) kept.emplace_back(a);
    }
    return autoreleased(new Sequence(std::move(kept)));
}

Sequence* Sequence::clone() const {
    std::vector<Ref<FiniteAction>> copies;
    // Children are cloned too, because each holds its own start state and target.
    for (const auto& a : actions_) copies.emplace_back(a->clone());
    return autoreleased(new Sequence(std::move(copies)));
}

void Sequence::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    // The first action reads its start state now, as it would alone.
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
        currentStarted_ = true;
    }
}

void Sequence::update(float t) {
    const double now = t >= 1 ? double(duration_) : double(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // One update can pass several children: with end times 1, 1 and 3, going from 0.9 to 1.5
        // finishes the first, runs the instant second and puts the third at 0.5 / 2 = 0.25.
        if (now + kTimeSlack < ends_[current_]) {
            const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
            if (action->duration() > 0)
                action->update(float(std::clamp((now - begin) / action->duration(), 0.0, 1.0)));
            return;
        }
        action->update(1);
        // The action may have removed the node, which stopped us.
        if (!target_) return;
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

void Sequence::stop() {
    // The flag also guards the index: after the last child ends, current_ is one past the list and
    // the flag is false.
    if (currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    FiniteAction::stop();
}

RepeatForever* RepeatForever::create(FiniteAction* action) {
    ENGINE_ASSERT(action, "repeat of a null action");
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A cleared target_ means the inner step stopped this action, so it must not be started again.
    while (target_ && inner_->isDone()) {
        // Read before the restart, which zeroes the elapsed time. A 1 s loop that reached 1.25 s
        // restarts and steps 0.25 s at once, so its rhythm does not slip.
        double overshoot = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length loop runs once per step, not endlessly.
        if (inner_->duration() <= 0 || overshoot <= kTimeSlack) break;
        inner_->step(float(overshoot));
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace engine
