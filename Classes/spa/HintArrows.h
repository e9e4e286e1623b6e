#pragma once
// A pair of hint arrows that point a held tool at its targets: the left one
// ("Arrow_Left.png", anchor (1, 0)) and the right one ("Arrow_Right.png",
// anchor (0, 0)), both parked far off screen until started. A started arrow
// stands at its start point and glides to its turn point in 0.5 s and back
// in 0.5 s, forever; a stopped one stands still, parked. A scene keeps one
// pair, or one per tool. Hiding an arrow is for good: later starts and stops
// still move it, but it no longer shows.
#include "engine/scene/Sprite.h"

// One tool's arrows in design units: start and turn point of the left
// arrow, then of the right one.
struct ArrowRow {
    engine::Vec2 leftFrom, leftTurn, rightFrom, rightTurn;
};

class HintArrows {
public:
    enum Side { kLeft, kRight };

    // Both arrows on the layer at z, scaled by the ratio, parked.
    void build(engine::Node* layer, engine::Vec2 ratio, int z = 50);
    // Design points; restarts the glide from the start point.
    void start(Side side, engine::Vec2 from, engine::Vec2 turn);
    void start(Side side, const ArrowRow& row) {
        if (side == kLeft)
            start(kLeft, row.leftFrom, row.leftTurn);
        else
            start(kRight, row.rightFrom, row.rightTurn);
    }
    void stop(Side side);
    void stopBoth() {
        stop(kLeft);
        stop(kRight);
    }
    void hide(Side side) { arrow(side)->setVisible(false); }

    engine::Sprite* arrow(Side side) const { return side == kLeft ? left_ : right_; }
    // Whether the arrow is out gliding (not parked).
    bool running(Side side) const;

private:
    engine::Vec2 at(engine::Vec2 design) const { return {design.x * ratio_.x, design.y * ratio_.y}; }
    engine::Sprite* left_ = nullptr;
    engine::Sprite* right_ = nullptr;
    engine::Vec2 ratio_{1, 1};
};
