/*
 * Moves overlay opacity one clamped step per call and reports how far each target has come.
 */
#include "shell/OpacityRamp.h"

#include <algorithm>

RampMove stepRamp(engine::Node* overlay, const OpacityRamp& ramp) {
    if (ramp.atEnd(overlay)) {
        overlay->setOpacity(ramp.end());
        return RampMove::AtEnd;
    }
    // The mark must be hit exactly: with step -3 and mark 3, an overlay at 255 is Marked on move
    // 84, Stepped to 0 on move 85 and AtEnd from move 86.
    return stepOpacity(overlay, ramp.step) == ramp.mark ? RampMove::Marked : RampMove::Stepped;
}

void stepOverlapping(std::initializer_list<engine::Node*> overlays, const engine::Rect& hitArea,
                     const OpacityRamp& ramp, const std::function<void(std::size_t, RampMove)>& onMove) {
    std::size_t k = 0;
    for (engine::Node* overlay : overlays) {
        if (overlay->getBoundingBox().intersectsRect(hitArea)) onMove(k, stepRamp(overlay, ramp));
        // Missed overlays count too, so k stays the position in the list.
        ++k;
    }
}

int stepOpacity(engine::Node* node, int delta) {
    node->setOpacity(std::clamp(node->getOpacity() + delta, 0, 255));
    return node->getOpacity();
}

engine::Node* firstUnfinishedTarget(std::initializer_list<engine::Node*> targets, const engine::Rect& hitBox) {
    // Finished targets are passed over, so a later one under the same box can be found.
    for (engine::Node* t : targets)
        if (t->getOpacity() > 0 && t->getBoundingBox().intersectsRect(hitBox)) return t;
    return nullptr;
}
