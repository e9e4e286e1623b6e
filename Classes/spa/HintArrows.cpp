/*
 * Moves two arrow sprites between a far parking point and an endless glide. build creates both and
 * must run first, since the other methods use the sprites unchecked. The parked position doubles
 * as the stopped state: running only compares positions, so build and stop park through the same
 * at(kParked).
 */
#include "spa/HintArrows.h"

#include "shell/ScreenActions.h"

using namespace engine;

namespace {
constexpr Vec2 kParked{5000000, 5000000};
}  // namespace

void HintArrows::build(Node* layer, Vec2 ratio, int z) {
    ratio_ = ratio;
    left_ = Sprite::create("Arrow_Left.png");
    left_->setAnchorPoint({1, 0});
    right_ = Sprite::create("Arrow_Right.png");
    right_->setAnchorPoint({0, 0});
    for (Sprite* a : {left_, right_}) {
        a->setPosition(at(kParked));
        a->setScale(ratio.x, ratio.y);
        layer->addChild(a, z);
    }
}

void HintArrows::start(Side side, Vec2 from, Vec2 turn) {
    Sprite* a = arrow(side);
    // Without this a restart would leave the earlier glide running beside the new one.
    a->stopAllActions();
    a->setPosition(at(from));
    a->runAction(glideForever(at(turn), at(from), 0.5f));
}

void HintArrows::stop(Side side) {
    Sprite* a = arrow(side);
    a->stopAllActions();
    a->setPosition(at(kParked));
}

bool HintArrows::running(Side side) const { return arrow(side)->getPosition() != at(kParked); }
