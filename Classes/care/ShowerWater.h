#pragma once
// The water of a chain scene's shower. It is built once with the scene and
// emits all the time from a spot far off screen, so taking the shower up
// only moves it under the shower head and putting it back parks it again;
// nothing is created or removed during play.
#include "engine/particles/ParticleSystem.h"

class ShowerWater {
public:
    // "water_Shower.plist" at a point in the layer's own units (parking
    // spots of the spray are not scaled by the screen ratio), scaled per
    // axis, at z on the layer. The first parking spot is also where `park`
    // puts it back.
    void build(engine::Node* layer, engine::Vec2 parkPoint, engine::Vec2 scale, int z);
    void moveTo(engine::Vec2 point) const { spray_->setPosition(point); }
    void park() const { spray_->setPosition(park_); }
    void parkAt(engine::Vec2 point) const { spray_->setPosition(point); }
    engine::ParticleSystem* get() const { return spray_; }

private:
    engine::ParticleSystem* spray_ = nullptr;
    engine::Vec2 park_;
};
