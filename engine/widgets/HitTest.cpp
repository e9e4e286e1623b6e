/*
 * Tests world points against a node by undoing its whole transform, so the hit area is a plain
 * rectangle at the local origin.
 */
#include "engine/widgets/HitTest.h"

#include "engine/scene/Node.h"

namespace engine {

bool isShownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool worldToLocal(const Node& node, Vec2 world, Vec2& local) {
    Affine inverse;
    if (!node.nodeToWorldTransform().invert(inverse)) return false;
    local = inverse.apply(world);
    return true;
}

bool hitsContent(const Node& node, Vec2 world, Size margin) {
    Vec2 local;
    if (!worldToLocal(node, world, local)) return false;
    Size size = node.getContentSize();
    // A 100 by 40 node with margin 5 by 5 gives a 110 by 50 area from (-5, -5).
    Rect area(-margin.width, -margin.height, size.width + 2 * margin.width, size.height + 2 * margin.height);
    return area.containsPoint(local);
}

}  // namespace engine
