#include "engine/actions/InstantActions.h"

#include "engine/scene/Sprite.h"

namespace engine {

void InstantAction::update(float /*t*/) { perform(); }

FlipX* FlipX::create(bool flipped) { return autoreleased(new FlipX(flipped)); }
FlipX* FlipX::clone() const { return create(flipped_); }

void FlipX::perform() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flipped_);
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
void Show::perform() { target_->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
void Hide::perform() { target_->setVisible(false); }

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
RemoveSelf* RemoveSelf::clone() const { return create(); }
void RemoveSelf::perform() { target_->removeFromParent(); }

}  // namespace engine
