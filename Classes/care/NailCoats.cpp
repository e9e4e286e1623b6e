/*
 * Keeps the progress of a set of nails through two coats. add fills three parallel vectors, so one
 * index n picks a nail's dot, shine and polish alike. configure must run before coatHits, which
 * adds its sparkles to the layer.
 */
#include "care/NailCoats.h"

#include "engine/actions/Actions.h"
#include "shell/Sounds.h"

using namespace engine;

void NailCoats::configure(Node* layer, NailCoatStyle style) {
    layer_ = layer;
    style_ = std::move(style);
}

void NailCoats::add(Sprite* dot, Sprite* shine, Sprite* polish) {
    dot->setTag(1);
    dots_.push_back(dot);
    shines_.push_back(shine);
    polishes_.push_back(polish);
}

void NailCoats::coatHits(Coat coat, const Sprite* probe, const std::function<void()>& check) {
    for (std::size_t n = 0; n < dots_.size(); ++n) {
        Sprite* dot = dots_[n];
        // Polish (3) needs a dot tagged 2, so a bare nail tagged 1 is passed over.
        if (dot->getTag() != coat - 1 || !probe->getBoundingBox().intersectsRect(dot->getBoundingBox())) continue;
        sparkle_ = ParticleSystem::create("MKU_Earring.plist");
        sparkle_->setPosition(dot->getPosition());
        layer_->addChild(sparkle_, 100);
        playEffect(coat == Shiner ? style_.shinerSound : style_.polishSound);
        (coat == Shiner ? shines_ : polishes_)[n]->runAction(FadeIn::create(1.0f));
        // Set before check runs, so a count made there already includes this nail.
        dot->setTag(coat);
        check();
    }
}

int NailCoats::count(int start, Coat coat) const {
    int counted = start;
    for (const Sprite* dot : dots_)
        if (dot->getTag() == coat) ++counted;
    return counted;
}
