/*
 * Turns a tool record and a touch point into sprite changes. The record keeps no note of being
 * held, so its owner must remember that between `pick`, `follow` and `putBack`.
 */
#include "care/CareTool.h"

#include "shell/Sounds.h"

using namespace engine;

namespace {
Vec2 scaled(Vec2 design, Vec2 ratio) { return {design.x * ratio.x, design.y * ratio.y}; }
}  // namespace

bool CareTool::touchedAt(Vec2 point) const {
    if (pickable && !pickable()) return false;
    return desk->getBoundingBox().containsPoint(point) ||
           (altDesk && altDesk->getBoundingBox().containsPoint(point));
}

void CareTool::pick() const {
    if (keepsPickupSound)
        playPickupSound(pickupSound);
    else
        playEffect(pickupSound);
}

Rect CareTool::follow(Vec2 point, Vec2 ratio) const {
    // When desk and held are the same sprite, hidesDesk must be false, or this hides what follows
    // the finger unless heldOnlyWhileMoving shows it again.
    if (hidesDesk) desk->setVisible(false);
    if (heldOnlyWhileMoving) held->setVisible(true);
    held->setPosition(point + scaled(heldOffset, ratio));
    if (spray) spray->moveTo(point + scaled(sprayOffset, ratio));
    if (!probe) return held->getBoundingBox();
    probe->setPosition(point + scaled(probeOffset, ratio));
    return probe->getBoundingBox();
}

void CareTool::putBack(Vec2 ratio) const {
    desk->setVisible(true);
    if (heldOnlyWhileMoving) held->setVisible(false);
    held->setPosition(scaled(heldRest, ratio));
    if (probe) probe->setPosition(scaled(probeRest, ratio));
    if (spray) spray->park();
}
