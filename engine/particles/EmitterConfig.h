#pragma once
// What a particle file describes: how many particles, how they are born,
// how they move and how they look over their life. Plain data; the values
// are already checked (finite, counts in range) when a loader hands it out.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

// A value drawn per particle as value + variance * r, r uniform in [-1, 1).
struct Varied {
    float value = 0;
    float variance = 0;
};

// Straight colour, 0..1 per channel; drawing premultiplies it.
struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct VariedColor {
    ParticleColor value;
    ParticleColor variance;
};

struct EmitterConfig {
    // Above this a file is refused: no effect needs more and a hostile count
    // would only eat memory.
    static constexpr int kMaxParticlesCap = 10000;

    enum class Mode { Gravity, Radial };
    // Free particles stay where they were born in the world when the emitter
    // moves afterwards (a trail); relative ones move along with the emitter.
    // Files say 0 for free, 1 (relative) and 2 (grouped) both move along.
    enum class Motion { Free, Relative };

    Mode mode = Mode::Gravity;
    Motion motion = Motion::Free;
    int maxParticles = 0;
    // Seconds of emission; negative emits forever.
    float duration = -1;
    Varied life;
    // Degrees, counter-clockwise from +x (y up).
    Varied angle;
    // The emitter's initial place; the game's setPosition replaces it.
    Vec2 sourcePosition;
    // Birth points spread around the emitter by up to this much per axis.
    Vec2 sourcePositionVariance;

    Varied startSize;
    // A value of kSameAsStart keeps every particle at its birth size.
    Varied finishSize;
    static constexpr float kSameAsStart = -1;
    Varied startSpin;
    Varied finishSpin;
    VariedColor startColor;
    VariedColor finishColor;

    // Gravity mode.
    Vec2 gravity;
    Varied speed;
    Varied radialAcceleration;
    Varied tangentialAcceleration;

    // Radial mode: particles circle the emitter while their radius goes
    // from the start to the end radius over their life (maxRadius and
    // minRadius in the files).
    Varied startRadius;
    Varied endRadius;
    Varied rotatePerSecond;

    // Already converted for premultiplied textures (see EmitterPlist.h).
    BlendFunc blend = kBlendPremultiplied;
    std::string textureFileName;
    // Base64 of a gzip or zlib compressed image, "" when absent.
    std::string textureImageData;

    // Particles per second: a full system renews itself once per lifespan.
    float emissionRate() const { return life.value > 0 ? float(maxParticles) / life.value : 0; }
};

}  // namespace engine
