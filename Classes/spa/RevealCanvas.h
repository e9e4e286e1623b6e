#pragma once
// A screen-sized canvas above the overlays that painting reveals. It holds a
// snapshot of the scene's background and body, so it looks like them and
// hides what lies between; each stamp of the erase brush makes it
// transparent where the brush is opaque, and a new snapshot closes every hole.
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

class RevealCanvas {
public:
    // The brush ("dott_sprite.png", erase blend, brushScale x ratio, z -100,
    // parked) and then the canvas (visible size cut to whole points, at the
    // visible centre, tag 1, at canvasZ), both children of the layer.
    void build(engine::Node* layer, engine::Size visible, engine::Vec2 ratio, int canvasZ, float brushScale);
    // The nodes each snapshot draws, in order, each with its children.
    void setSnapshotNodes(std::vector<engine::Node*> nodes) { snapshot_ = std::move(nodes); }

    // Opaque black, then the snapshot nodes as they are now.
    void clearTexture();
    // One brush stamp centred on the point (layer space); the brush stays there.
    void stamp(engine::Vec2 point);

    engine::RenderTexture* canvas() const { return canvas_; }
    engine::Sprite* brush() const { return brush_; }

private:
    engine::RenderTexture* canvas_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    std::vector<engine::Node*> snapshot_;
};
