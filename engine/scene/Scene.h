#pragma once
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

// The root of a screen; sits at (0,0) with the visible size. It keeps the
// window shape it was built for: a window resized under it shows it scaled
// to fit, and only scenes built afterwards take the new shape.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }

    // The window's size in pixels when the scene was built.
    int builtWidthPx() const { return builtW_; }
    int builtHeightPx() const { return builtH_; }
    // The visible size it was built for in design units, unrounded.
    Size builtSize() const;

private:
    int builtW_ = 1, builtH_ = 1;
};

// A full-screen node that game screens derive from. Its touch and key
// handlers are virtual; listenForTouches / listenForKeys attach listeners
// that call them (each finger reported separately, touches not swallowed).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    virtual bool onTouchBegan(Touch& /*touch*/) { return false; }
    virtual void onTouchMoved(Touch& /*touch*/) {}
    virtual void onTouchEnded(Touch& /*touch*/) {}
    virtual void onKeyReleased(int /*keyCode*/) {}

protected:
    void listenForTouches();
    void listenForKeys();
};

}  // namespace engine
