#pragma once
// The spray a held spray can gives off while it treats a patch by itself:
// the can takes its spraying pose beside the patch (anchor, flip, place)
// and "Spray_Part.plist" runs as its child, in the can's own unscaled local
// space, so it moves, flips and scales with the can. The end takes the
// particle away and gives the can its resting anchor, unflipped.
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

struct SprayPose {
    engine::Vec2 anchor;
    bool flipped = false;
    // The nozzle, in the can's local space, and the spray's rotation there.
    engine::Vec2 nozzle;
    float rotation = 0;
};

class ToolSpray {
public:
    // The can posed at the layer point.
    void pose(engine::Sprite* can, const SprayPose& pose, engine::Vec2 place);
    // The particle on the can's nozzle, z 100 (replaces any earlier one).
    void start(engine::Sprite* can, const SprayPose& pose);
    // Particle removed; the can unflipped with its resting anchor.
    void end(engine::Sprite* can, engine::Vec2 restAnchor);
    engine::ParticleSystem* particle() const { return particle_; }

private:
    engine::ParticleSystem* particle_ = nullptr;
};
