/*
 * Sizes scenes and layers to the director's visible area and routes a layer's input to its virtual
 * handlers. A scene also records the window's pixel size, from which builtSize derives design
 * units on demand. Layer::init attaches no listeners; derived layers call the listenFor methods
 * themselves.
 */
#include "engine/scene/Scene.h"

#include "engine/Director.h"
#include "engine/input/EventListener.h"

namespace engine {

Scene* Scene::create() { return createInitialised<Scene>(); }

bool Scene::init() {
    const Director& director = Director::instance();
    // Copied once, so a later window resize leaves builtSize unchanged.
    builtW_ = director.windowWidthPx();
    builtH_ = director.windowHeightPx();
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director.visibleSize());
    return true;
}

Size Scene::builtSize() const { return Director::designSizeOf(builtW_, builtH_); }

Layer* Layer::create() { return createInitialised<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().visibleSize());
    return true;
}

void Layer::listenForTouches() {
    auto l = std::make_shared<TouchListener>();
    // The lambdas capture a bare this, so the listener must not be called after the layer is
    // destroyed.
    l->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    l->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    l->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    addTouchListener(l);
}

void Layer::listenForKeys() {
    auto l = std::make_shared<KeyListener>();
    l->onKeyReleased = [this](int code) { onKeyReleased(code); };
    addKeyListener(l);
}

}  // namespace engine
