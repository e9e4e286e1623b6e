#pragma once
// Progress kept in an overlay's opacity: each touch-move event in which the
// tool's hit area meets the overlay steps it once, so a target is done after
// a fixed number of moves, however fast the finger goes.
#include <cstddef>
#include <functional>
#include <initializer_list>

#include "engine/scene/Node.h"

// A ramp that rises towards 255 (step > 0) or falls towards 0 (step < 0).
// `mark` is the opacity at which the target counts as done: the end itself,
// or one step before it where the scene wants the finishing move to be a
// separate one (a falling ramp marked at 3 ends at 0 on the next move).
struct OpacityRamp {
    int step = -3;
    int mark = 3;
    int end() const { return step > 0 ? 255 : 0; }
    bool atEnd(const engine::Node* overlay) const { return overlay->getOpacity() == end(); }
};

enum class RampMove {
    // It already stood at its end and is set there again: the ramp still
    // answers at its end, so a scene can act on a move past the finish.
    AtEnd,
    // One step, the mark not reached.
    Stepped,
    // One step that has just reached the mark.
    Marked,
};

// One move over one overlay (clamped to 0..255).
RampMove stepRamp(engine::Node* overlay, const OpacityRamp& ramp);

// Every overlay whose box meets `hitArea` steps once, in the given order and
// all in the same event; `onMove` hears each with its index in the list.
void stepOverlapping(std::initializer_list<engine::Node*> overlays, const engine::Rect& hitArea,
                     const OpacityRamp& ramp, const std::function<void(std::size_t, RampMove)>& onMove);

// Changes the node's opacity by `delta`, kept in 0..255; returns the new value.
int stepOpacity(engine::Node* node, int delta);

// The first node, in the given order, whose box meets `hitBox` and whose
// opacity is above 0; null when none.
engine::Node* firstUnfinishedTarget(std::initializer_list<engine::Node*> targets, const engine::Rect& hitBox);
