#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// One finger. location() is in design units, y up from the bottom edge.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getPreviousLocation() const { return previousLocation; }
};

// Key codes delivered to key listeners.
enum class KeyCode : int { Back = 6 };

}  // namespace engine
