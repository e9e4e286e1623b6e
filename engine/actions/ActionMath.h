#pragma once
// Interpolation shared by the action implementations (not a public header).
#include <cmath>

#include "engine/base/Geometry.h"

namespace engine::action_math {

// std::lerp returns exactly b at t = 1, so "To" actions land on their target.
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)}; }

// Lift of a hop at fraction t of a jump action; 0 at every landing, and
// exactly 0 at the end (fmod of a whole number of hops is 0).
inline float jumpLift(float t, float height, int jumps) {
    float hop = std::fmod(t * float(jumps), 1.0f);
    return height * 4 * hop * (1 - hop);
}

}  // namespace engine::action_math
