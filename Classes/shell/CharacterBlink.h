#pragma once
// A character's blink: the scene's close step, `closed` seconds later its
// open step, `open` seconds later the close step again, forever, the first
// closing `firstClose` seconds after the blink is added to a running scene.
// What closing and opening show and hide is each scene's own; the blink only
// keeps the time, on a node of its own in the scene, and ends with it.
#include <functional>

#include "engine/scene/Node.h"

struct BlinkTiming {
    float firstClose = 0.5f;
    float closed = 0.2f;
    float open = 3.0f;
};

class CharacterBlink : public engine::Node {
public:
    static CharacterBlink* create(const BlinkTiming& timing, std::function<void()> close,
                                  std::function<void()> open);
    using Node::init;
    bool init(const BlinkTiming& timing, std::function<void()> close, std::function<void()> open);
    const char* className() const override { return "CharacterBlink"; }

    bool eyesClosed() const { return closed_; }

    void Close_Char(float);
    void Open_Char(float);

private:
    BlinkTiming timing_;
    std::function<void()> close_, open_;
    bool closed_ = false;
};
