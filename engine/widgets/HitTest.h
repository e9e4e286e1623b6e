#pragma once
// Point tests shared by the widgets. Touch points arrive in world (scene)
// coordinates; widgets test them in their own frame or against world boxes.
#include "engine/base/Geometry.h"

namespace engine {

class Node;

// True when the node and every ancestor are visible: a hidden parent hides
// its widgets from the finger as well as from the eye.
bool isShownInTree(const Node& node);

// The world point in the node's own (unrotated, unscaled) frame. False when
// the node is squashed to nothing (a zero scale has no inverse): such a node
// can never be hit.
bool worldToLocal(const Node& node, Vec2 world, Vec2& local);

// Whether the world point lies on the node's content rectangle, tested in
// the node's own frame so rotation and per-axis scale are honoured. The
// rectangle may be grown on every side by a margin in local units.
bool hitsContent(const Node& node, Vec2 world, Size margin = {});

}  // namespace engine
