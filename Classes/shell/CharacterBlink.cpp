/*
 * Keeps a blink going as a chain of one-shot timers: each step sets the flag, runs its callback if
 * there is one and schedules the other step.
 */
#include "shell/CharacterBlink.h"

CharacterBlink* CharacterBlink::create(const BlinkTiming& timing, std::function<void()> close,
                                       std::function<void()> open) {
    return engine::createInitialised<CharacterBlink>(timing, std::move(close), std::move(open));
}

bool CharacterBlink::init(const BlinkTiming& timing, std::function<void()> close, std::function<void()> open) {
    timing_ = timing;
    close_ = std::move(close);
    open_ = std::move(open);
    // With the default timing the eyes close at 0.5 s, open at 0.7 s and close again at 3.7 s.
    scheduleOnce(&CharacterBlink::Close_Char, timing_.firstClose);
    return true;
}

void CharacterBlink::Close_Char(float) {
    closed_ = true;
    if (close_) close_();
    scheduleOnce(&CharacterBlink::Open_Char, timing_.closed);
}

void CharacterBlink::Open_Char(float) {
    closed_ = false;
    if (open_) open_();
    scheduleOnce(&CharacterBlink::Close_Char, timing_.open);
}
