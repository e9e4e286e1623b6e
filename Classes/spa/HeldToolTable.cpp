/*
 * Runs the pick, drag and drop of desk items from a list of specs. pickAt makes an item active,
 * acting hands it out for the current page, follow moves its sprites and yields the hit area, and
 * drop parks them again. They share active_, where 0 means nothing is held, so no item may use id
 * 0. configure comes first, since follow and drop use its ratio and park point.
 */
#include "spa/HeldToolTable.h"

#include "shell/Sounds.h"

using namespace engine;

HeldToolSpec deskToolSpec(int id, const DeskToolItem& item, Sprite* desk, Sprite* held, Sprite* probe) {
    HeldToolSpec spec;
    spec.id = id;
    spec.page = item.page;
    spec.desk = desk;
    spec.held = held;
    spec.probe = probe;
    if (!item.ownBox) spec.probeOffset = item.offset;
    spec.pickupSound = item.sound;
    return spec;
}

void HeldToolTable::configure(Vec2 ratio, Vec2 parkDesign) {
    ratio_ = ratio;
    park_ = {parkDesign.x * ratio.x, parkDesign.y * ratio.y};
}

void HeldToolTable::pickAt(Vec2 point, int page, const std::function<void(int)>& onPicked) {
    for (const HeldToolSpec& spec : specs_) {
        if (spec.page != page || !spec.desk->getBoundingBox().containsPoint(point)) continue;
        if (spec.pickable && !*spec.pickable) continue;
        playPickupSound(spec.pickupSound);
        // Runs inside the loop and before active_ changes, so the callback can lower the pickable
        // flag of a later row; it must not add items, as that could reallocate specs_.
        if (onPicked) onPicked(spec.id);
        active_ = spec.id;
    }
}

const HeldToolSpec* HeldToolTable::acting(int page) const {
    const HeldToolSpec* spec = find(active_);
    return spec && spec->page == page ? spec : nullptr;
}

Rect HeldToolTable::follow(const HeldToolSpec& spec, Vec2 point) const {
    if (!spec.keepsIcon) spec.desk->setVisible(false);
    spec.held->setPosition(point);
    // A spec with an offset must also have a probe, which is used unchecked below.
    if (!spec.probeOffset) return spec.held->getBoundingBox();
    spec.probe->setPosition(point + Vec2(spec.probeOffset->x * ratio_.x, spec.probeOffset->y * ratio_.y));
    return spec.probe->getBoundingBox();
}

void HeldToolTable::drop(const HeldToolSpec& spec) {
    spec.desk->setVisible(true);
    spec.held->setPosition(park_);
    if (spec.probe) spec.probe->setPosition(park_);
    active_ = 0;
    stopWorkLoop();
}

// The pointer leads into specs_ and holds only until the next add.
const HeldToolSpec* HeldToolTable::find(int id) const {
    for (const HeldToolSpec& spec : specs_)
        if (spec.id == id) return &spec;
    return nullptr;
}
