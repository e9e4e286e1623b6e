#pragma once
// The manicure that ends a foot or hand chain: ten nails take the shiner,
// then the polish, in any order. A nail's progress lives in the tag of its
// invisible hit dot (1 bare, 2 shined, 3 polished) and only ever moves up one
// coat at a time, so no nail is coated twice and the polish cannot start on a
// nail before its shine.
#include <functional>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

struct NailCoatStyle {
    // The one-shot played for each nail that takes a coat.
    std::string shinerSound = "Earring_Sound.mp3";
    std::string polishSound = "Flower_Sound.mp3";
};

class NailCoats {
public:
    // The tag a nail carries once it has the coat.
    enum Coat { Shiner = 2, Polish = 3 };

    void configure(engine::Node* layer, NailCoatStyle style);
    // Nail n, numbered from 1 in the order added: its hit dot (tagged 1
    // here) and the two coat images that fade in.
    void add(engine::Sprite* dot, engine::Sprite* shine, engine::Sprite* polish);

    // One move of the coat's probe. For each nail in order, the probe's box
    // read afresh (a check that ends the step parks the probe, and later nails
    // are then missed): a nail one coat short of this one under the probe gets
    // a sparkle ("MKU_Earring.plist" at its dot, unscaled, z 100), the coat's
    // sound, its coat image faded in over 1 s and the new tag; then `check`.
    void coatHits(Coat coat, const engine::Sprite* probe, const std::function<void()>& check);
    // The step's counter: `start` plus the nails whose tag is the coat's.
    int count(int start, Coat coat) const;

    int nails() const { return int(dots_.size()); }
    int tag(int n) const { return dots_[std::size_t(n - 1)]->getTag(); }
    engine::ParticleSystem* lastSparkle() const { return sparkle_; }

private:
    engine::Node* layer_ = nullptr;
    NailCoatStyle style_;
    std::vector<engine::Sprite*> dots_, shines_, polishes_;
    engine::ParticleSystem* sparkle_ = nullptr;
};
