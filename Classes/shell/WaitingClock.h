#pragma once
// The clock a scene shows while the player waits out a timed soak or rest.
// It is built with the scene and parked off screen; a rest brings it on,
// turns its hand once over the rest and pauses the layer's own touch and key
// listeners, so neither a tool nor the back key can cut the rest short. The
// menu listens for itself and keeps answering.
//
// The scene owns the timing: it starts the clock and schedules its own stop
// callback after `start`'s seconds, since timers belong to the scene layer.
#include "engine/scene/Sprite.h"

class WaitingClock {
public:
    // "Clock.png" parked at design (1418, 400), scaled by the ratio, at z on
    // the layer; its hand ("Clock_Arrow.png", turning about its foot) and
    // centre dot are children in the clock's unscaled local space.
    void build(engine::Node* layer, engine::Vec2 ratio, int z);
    // Input paused, the clock at design (650, 400), its hand turning 360
    // degrees over `seconds` from wherever the last rest left it.
    void start(float seconds);
    // Input resumed, the clock's own actions stopped, the clock parked.
    void stop();

    engine::Sprite* clock() const { return clock_; }
    engine::Sprite* hand() const { return hand_; }
    engine::Sprite* dot() const { return dot_; }

private:
    engine::Node* layer_ = nullptr;
    engine::Vec2 ratio_{1, 1};
    engine::Sprite* clock_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* dot_ = nullptr;
};
