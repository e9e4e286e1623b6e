#pragma once
// What every game screen builds with: the engine layer plus the screen's
// visible size and ScreenRatio, design-unit placement, the scaled sprite
// helper, numbered asset names and the scene factory shape.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class ScreenLayer : public engine::Layer {
public:
    engine::Vec2 screenRatio() const { return {sx_, sy_}; }

protected:
    // The anchor of sprites that stand on a point: bodies, hands, desk icons.
    static constexpr engine::Vec2 kBottomAnchor{0.5f, 0};

    // Reads the visible size and the ratio; call at the start of init.
    void readScreen();
    engine::Vec2 at(float x, float y) const { return {x * sx_, y * sy_}; }
    engine::Vec2 at(engine::Vec2 design) const { return at(design.x, design.y); }
    // A sprite on this layer at a design point, scaled (sx, sy).
    engine::Sprite* addSprite(const std::string& file, engine::Vec2 design, int z,
                              engine::Vec2 anchor = {0.5f, 0.5f});
    // Stores the touch in the layer's coordinates as the current touch point.
    engine::Vec2 takeTouch(const engine::Touch& touch) { return TouchPoint = convertToNodeSpace(touch.getLocation()); }

    // The screen's current touch point, written first by every touch handler.
    engine::Vec2 TouchPoint;
    engine::Size VisibleSize;
    float sx_ = 1, sy_ = 1;
};

// prefix + n + suffix, e.g. ("Lock_Level_", 3) -> "Lock_Level_3.png".
std::string numberedName(const std::string& prefix, int n, const std::string& suffix = ".png");

// A new scene holding one new L (nothing when L's init fails).
template <class L>
engine::Scene* sceneHolding() {
    engine::Scene* scene = engine::Scene::create();
    if (L* layer = L::create()) scene->addChild(layer);
    return scene;
}
