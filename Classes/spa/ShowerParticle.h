#pragma once
// The water of the shower now held: made at the pick, moved with the
// probe, taken out of the scene at the drop. The handle never outlives the
// particle system it names.
#include "engine/particles/ParticleSystem.h"

class ShowerParticle {
public:
    // "water_Shower.plist" at the given point (off screen until the first
    // move), uniform scale, added to the layer at z; replaces the handle of
    // any earlier one.
    void create(engine::Node* layer, engine::Vec2 farPoint, float scale, int z);
    void moveTo(engine::Vec2 point) const;
    // Takes the particle system out of the scene and forgets it.
    void remove();
    engine::ParticleSystem* get() const { return particle_; }

private:
    engine::ParticleSystem* particle_ = nullptr;
};
