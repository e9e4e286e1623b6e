#pragma once
// The frame animation of a popping pimple: "Spa_Pimple_1.png" to
// "Spa_Pimple_5.png" in order, played once, staying on the last frame.
#include "engine/actions/Animation.h"

engine::Animate* pimplePopAnimation(float secondsPerFrame);
