/*
 * Drives one sprite of the scene as a hint, turning design units into screen points with the ratio
 * from attach, which must run before any motion starts.
 */
#include "shell/HintHand.h"

#include "engine/actions/Actions.h"
#include "shell/ScreenActions.h"

using namespace engine;

void HintHand::attach(Sprite* hand, float sx, float sy) {
    hand_ = hand;
    sx_ = sx;
    sy_ = sy;
}

void HintHand::Point_Move_Start(float x1, float y1, float x2, float y2) {
    // An endless action left from the last hint would fight the new one over the position.
    hand_->stopAllActions();
    hand_->setPosition({x1 * sx_, y1 * sy_});
    hand_->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(2.0f, {x2 * sx_, y2 * sy_}), MoveTo::create(0.0f, {x1 * sx_, y1 * sy_})})));
}

void HintHand::Glide_Start(float x1, float y1, float x2, float y2, float each) {
    hand_->stopAllActions();
    hand_->setPosition({x1 * sx_, y1 * sy_});
    hand_->runAction(glideForever({x2 * sx_, y2 * sy_}, {x1 * sx_, y1 * sy_}, each));
}

void HintHand::Point_Scale_Start(float x, float y) {
    hand_->stopAllActions();
    hand_->setPosition({x * sx_, y * sy_});
    hand_->runAction(pulseForever(sx_, sy_, 0.9f, 0.5f));
}

void HintHand::Point_Hint_Stop() {
    // Stopping a pulse midway leaves the sprite shrunken, so full scale is set explicitly.
    hand_->setScale(sx_, sy_);
    hand_->stopAllActions();
    hand_->setPosition({5000000 * sx_, 5000000 * sy_});
}
