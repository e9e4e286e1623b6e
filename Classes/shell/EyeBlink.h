#pragma once
// A character's blink, for as long as her scene lives: the eyes close a
// first time `firstClose` seconds after the start, stay closed `closed`
// seconds, open, and close again `open` seconds later, forever. What
// closing and opening show is the scene's (which layers hide, show or
// change order). The blink runs on its own node's timers, not on input, so
// pausing the layer's listeners does not stop it; it ends with the scene.
#include <functional>

#include "engine/scene/Node.h"

struct BlinkTimes {
    float firstClose = 0.5f;
    float closed = 0.2f;
    float open = 3.0f;
};

class EyeBlink : public engine::Node {
public:
    static EyeBlink* start(engine::Node* layer, BlinkTimes times, std::function<void()> close,
                           std::function<void()> open);
    const char* className() const override { return "EyeBlink"; }
    bool eyesClosed() const { return closedNow_; }

private:
    void closeEyes(float);
    void openEyes(float);

    BlinkTimes times_;
    std::function<void()> close_, open_;
    bool closedNow_ = false;
};

// The usual pair: closing hides the open-eye layer and shows the closed
// one, opening the other way round.
EyeBlink* blinkSwapping(engine::Node* layer, BlinkTimes times, engine::Node* openEyes, engine::Node* closedEyes);
