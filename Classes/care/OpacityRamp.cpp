/*
 * Steps a node's opacity and finds the next node to work on; one that stepOpacity has brought to 0
 * is skipped by the search.
 */
#include "care/OpacityRamp.h"

#include <algorithm>

int stepOpacity(engine::Node* node, int delta) {
    node->setOpacity(std::clamp(node->getOpacity() + delta, 0, 255));
    return node->getOpacity();
}

engine::Node* firstUnfinishedTarget(std::initializer_list<engine::Node*> targets, const engine::Rect& hitBox) {
    for (engine::Node* t : targets)
        if (t->getOpacity() > 0 && t->getBoundingBox().intersectsRect(hitBox)) return t;
    return nullptr;
}
