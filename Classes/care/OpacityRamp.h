#pragma once
// Progress kept in an overlay's opacity: each touch-move event steps it.
#include <initializer_list>

#include "engine/scene/Node.h"

// Changes the node's opacity by `delta`, kept in 0..255; returns the new value.
int stepOpacity(engine::Node* node, int delta);

// The first node, in the given order, whose box meets `hitBox` and whose
// opacity is above 0; null when none.
engine::Node* firstUnfinishedTarget(std::initializer_list<engine::Node*> targets, const engine::Rect& hitBox);
