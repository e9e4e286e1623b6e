/*
 * Moves a clock between an off-screen and a visible spot while holding back the layer's input.
 * build stores the layer and ratio that start and stop use, so it must come first, and each start
 * needs a later stop to give input back.
 */
#include "shell/WaitingClock.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {
// x 1418 is far beyond the 768-unit design width, so the clock is out of sight.
constexpr Vec2 kParked{1418, 400};
constexpr Vec2 kShown{650, 400};
}  // namespace

void WaitingClock::build(Node* layer, Vec2 ratio, int z) {
    layer_ = layer;
    ratio_ = ratio;
    clock_ = Sprite::create("Clock.png");
    clock_->setPosition({kParked.x * ratio.x, kParked.y * ratio.y});
    clock_->setScale(ratio.x, ratio.y);
    layer->addChild(clock_, z);
    hand_ = Sprite::create("Clock_Arrow.png");
    hand_->setAnchorPoint({0.5f, 0});
    hand_->setPosition({100, 85});
    clock_->addChild(hand_);
    dot_ = Sprite::create("Clock_Dot.png");
    dot_->setPosition({100, 90});
    clock_->addChild(dot_);
}

void WaitingClock::start(float seconds) {
    layer_->pauseListeners();
    clock_->setPosition({kShown.x * ratio_.x, kShown.y * ratio_.y});
    // A relative full turn ends at the angle it began with, so the hand needs no reset between
    // rests.
    hand_->runAction(RotateBy::create(seconds, 360));
}

void WaitingClock::stop() {
    layer_->resumeListeners();
    clock_->stopAllActions();
    clock_->setPosition({kParked.x * ratio_.x, kParked.y * ratio_.y});
}
