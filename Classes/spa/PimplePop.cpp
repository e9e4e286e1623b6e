/*
 * Finds the pimple or mark that a tool's area meets and takes it through popping and soothing.
 * popAt claims a pimple and hands ToolChain two steps: beginPop starts the visuals, then endPop
 * restores input and tool before the caller's callback runs. current_ carries the pimple's number
 * between the steps and blocks another popping until it is 0 again. Slot 0 of each list is a
 * placeholder, so numbers from 1 index directly.
 */
#include "spa/PimplePop.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "shell/Sounds.h"
#include "spa/ToolChain.h"

using namespace engine;

namespace {
constexpr Vec2 kPimplePark{200000, 200000};
}  // namespace

Animate* pimplePopAnimation(float secondsPerFrame) {
    return Animate::create(Animation::createNumbered("Spa_Pimple_%d.png", 1, 5, secondsPerFrame, 1, false));
}

void RashMarkPops::configure(Node* layer, HeldToolTable* tools, Vec2 ratio, const RashMarkStyle& style) {
    layer_ = layer;
    tools_ = tools;
    ratio_ = ratio;
    style_ = style;
}

void RashMarkPops::add(Sprite* pimple, Sprite* mark) {
    pimples_.push_back(pimple);
    markSprites_.push_back(mark);
    popped_.push_back(false);
    marks_.push_back(0);
}

int RashMarkPops::popAt(const Rect& area, std::function<void()> afterPop) {
    if (current_ != 0) return 0;
    for (int k = 1; k <= count(); ++k) {
        if (popped(k) || !mark(k)->getBoundingBox().intersectsRect(area)) continue;
        // Both states change at the hit, before the animation, so allPopped() is already true
        // while the last pimple still bursts.
        popped_[std::size_t(k)] = true;
        marks_[std::size_t(k)] = 1;
        current_ = k;
        ToolChainSteps steps;
        steps.toAct = 0;  // the next frame
        steps.act = [this] { beginPop(); };
        // With the default style the five frames take 5 x 0.3 = 1.5 s and the mark grows for 2 s,
        // so both fit; a popSeconds under 1.5 would park the pimple mid-animation.
        steps.toResume = style_.popSeconds;
        steps.resume = [this, afterPop = std::move(afterPop)] {
            endPop();
            if (afterPop) afterPop();
        };
        ToolChain::run(layer_, std::move(steps));
        return k;
    }
    return 0;
}

void RashMarkPops::beginPop() {
    layer_->pauseListeners();
    playEffect("Pimple Burst.mp3");
    Sprite* p = pimple(current_);
    p->runAction(pimplePopAnimation(style_.secondsPerFrame));
    if (const HeldToolSpec* popper = tools_->find(style_.popper)) {
        popper->held->setAnchorPoint(style_.poseAnchor);
        popper->held->setPosition(p->getPosition());
    }
    mark(current_)->runAction(ScaleTo::create(style_.growSeconds, ratio_.x, ratio_.y));
}

void RashMarkPops::endPop() {
    layer_->resumeListeners();
    pimple(current_)->setPosition({kPimplePark.x * ratio_.x, kPimplePark.y * ratio_.y});
    // Cleared only after the line above has used it to find the pimple; popAt accepts hits again
    // from here.
    current_ = 0;
    if (const HeldToolSpec* popper = tools_->find(style_.popper)) {
        popper->held->setAnchorPoint(style_.restAnchor);
        popper->desk->setVisible(true);
        popper->held->setPosition(tools_->parkPoint());
        if (popper->probe) popper->probe->setPosition(tools_->parkPoint());
    }
    tools_->setActive(0);
}

void RashMarkPops::sootheAt(const Rect& area, const std::function<void()>& afterSoothe) {
    for (int k = 1; k <= count(); ++k) {
        if (markState(k) != 1 || !mark(k)->getBoundingBox().intersectsRect(area)) continue;
        playEffect("Slide.mp3");
        // Set before the callback, so an allSoothed() test there counts this mark; the callback
        // runs once per mark met.
        marks_[std::size_t(k)] = 2;
        mark(k)->runAction(FadeOut::create(1.0f));
        if (afterSoothe) afterSoothe();
    }
}

bool RashMarkPops::allPopped() const {
    for (int k = 1; k <= count(); ++k)
        if (!popped(k)) return false;
    return true;
}

bool RashMarkPops::allSoothed() const {
    for (int k = 1; k <= count(); ++k)
        if (markState(k) != 2) return false;
    return true;
}
