#pragma once
// One tool of a care chain (the foot, hand and hair scenes): where it is
// picked, what follows the finger while it is held, and where it rests once
// put back. A scene keeps one record per tool and adds what is its own (arrows
// shown, sprites reordered) around `pick`, `follow` and `putBack`; tools that
// do not simply follow the finger (pours, timed animations) stay in the scene.
#include <functional>
#include <string>

#include "care/ShowerWater.h"
#include "engine/scene/Sprite.h"

struct CareTool {
    // The desk icon; a touch inside its box picks the tool. A second icon
    // (a bottle beside its brush, a brush lying beside its bowl) picks it too.
    engine::Sprite* desk = nullptr;
    engine::Sprite* altDesk = nullptr;
    // What follows the finger, at a design offset from it; it may be the
    // desk icon itself.
    engine::Sprite* held = nullptr;
    engine::Vec2 heldOffset;
    // The invisible marker whose box is the hit area, at its design offset;
    // without one the held sprite's box is the hit area.
    engine::Sprite* probe = nullptr;
    engine::Vec2 probeOffset;
    // Shower water that follows too, at its design offset.
    const ShowerWater* spray = nullptr;
    engine::Vec2 sprayOffset;
    // The desk icon hides while the tool moves and shows again when it is put
    // back (the second icon never hides).
    bool hidesDesk = true;
    // The held sprite is shown only while the tool moves.
    bool heldOnlyWhileMoving = false;
    // Design points where the held sprite and the probe rest once put back.
    engine::Vec2 heldRest{50000, 50000};
    engine::Vec2 probeRest{50000, 50000};
    // The chain's gate: the tool answers a pick only while this holds.
    std::function<bool()> pickable;
    // Played at the pick by the pickup rule (the last pickup sound stopped,
    // this one kept in Idea_Sound), or as a plain one-shot when not kept.
    std::string pickupSound;
    bool keepsPickupSound = true;

    // Whether a touch at the point picks the tool now: the gate holds and an
    // icon's box contains the point.
    bool touchedAt(engine::Vec2 point) const;
    // The pickup sound.
    void pick() const;
    // One move: desk icon hidden (when it hides), held sprite, probe and
    // water at their offsets from the point. Returns the hit area.
    engine::Rect follow(engine::Vec2 point, engine::Vec2 ratio) const;
    // Desk icon shown, held sprite and probe at their rests, water parked.
    void putBack(engine::Vec2 ratio) const;
};
