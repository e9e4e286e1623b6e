#pragma once
// The screen under a widget in tests: a layer that counts the touches that
// reach it.
#include "engine/scene/Scene.h"

namespace testing_support {

class Backdrop : public engine::Layer {
public:
    static Backdrop* create() {
        Backdrop* b = engine::createInitialised<Backdrop>();
        b->listenForTouches();
        return b;
    }
    bool onTouchBegan(engine::Touch&) override {
        ++began;
        return true;
    }
    void onTouchEnded(engine::Touch&) override { ++ended; }
    int began = 0, ended = 0;
};

}  // namespace testing_support
