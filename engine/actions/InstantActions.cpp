/*
 * Acts on a node through update() whatever the fraction, so each call performs again; acting once
 * relies on the zero duration ending the action at its first step.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Sprite.h"

namespace engine {

void InstantAction::update(float /*t*/) { perform(); }

FlipX* FlipX::create(bool flipped) { return autoreleased(new FlipX(flipped)); }
FlipX* FlipX::clone() const { return create(flipped_); }

void FlipX::perform() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flipped_);
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
RemoveSelf* RemoveSelf::clone() const { return create(); }
void RemoveSelf::perform() { target_->removeFromParent(); }

}  // namespace engine
