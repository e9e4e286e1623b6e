/*
 * Builds new actions for callers to run on their own nodes. In the scaling ones sx and sy are the
 * node's resting scale, to which each cycle returns, so callers must pass the scale the node
 * normally has.
 */
#include "shell/ScreenActions.h"

using namespace engine;

Action* pulseForever(float sx, float sy, float k, float half) {
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(half, k * sx, k * sy), ScaleTo::create(half, sx, sy)}));
}

FiniteAction* pressPulse(float sx, float sy, float k) {
    return Sequence::create({ScaleTo::create(0.2f, k * sx, k * sy), ScaleTo::create(0.2f, sx, sy)});
}

// Lasts 0.5 s in all, or 0.6 s with holdsLast, which matters when something is timed to follow it.
FiniteAction* jellySquash(float sx, float sy, bool holdsLast) {
    FiniteAction* squashes = Sequence::create({ScaleTo::create(0.1f, 0.7f * sx, sy), ScaleTo::create(0.1f, sx, 0.7f * sy),
                                               ScaleTo::create(0.1f, 0.7f * sx, sy), ScaleTo::create(0.1f, sx, 0.7f * sy)});
    if (holdsLast) return Sequence::create({squashes, DelayTime::create(0.1f), ScaleTo::create(0.1f, sx, sy)});
    return Sequence::create({squashes, ScaleTo::create(0.1f, sx, sy)});
}

// The zero offset keeps repeated hops from drifting.
Action* jumpInPlaceForever(float seconds, float height) {
    return RepeatForever::create(JumpBy::create(seconds, {0, 0}, height, 1));
}

// Both legs have absolute targets, so the node's starting place affects only the first leg.
Action* glideForever(Vec2 there, Vec2 back, float seconds) {
    return RepeatForever::create(Sequence::create({MoveTo::create(seconds, there), MoveTo::create(seconds, back)}));
}
