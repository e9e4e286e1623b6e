#pragma once
// Action shapes several screens share.
#include "engine/actions/Actions.h"

// Scale to (k sx, k sy) over `half` seconds and back, forever.
engine::Action* pulseForever(float sx, float sy, float k, float half);
// Scale to (k sx, k sy) in 0.2 s and back in 0.2 s, once (button press).
engine::FiniteAction* pressPulse(float sx, float sy, float k = 0.9f);
// Five 0.1 s squashes: (0.7 sx, sy), (sx, 0.7 sy), (0.7 sx, sy), (sx, 0.7 sy), (sx, sy);
// `holdsLast` keeps the last squash 0.1 s longer before the rest.
engine::FiniteAction* jellySquash(float sx, float sy, bool holdsLast = false);
// One hop of `height` points in `seconds`, landing where it took off, forever.
engine::Action* jumpInPlaceForever(float seconds = 0.8f, float height = 15);
// To `there` in `seconds`, back to `back` in `seconds`, forever (layer points).
engine::Action* glideForever(engine::Vec2 there, engine::Vec2 back, float seconds);
