#pragma once
// The pointing hand that shows the player what to drag or which tool to
// take: it glides from one place to another, or pulses on one spot.
#include "engine/scene/Sprite.h"

class HintHand {
public:
    // `hand` is a sprite of the scene; (sx, sy) the scene's screen ratio.
    void attach(engine::Sprite* hand, float sx, float sy);
    engine::Sprite* sprite() const { return hand_; }
    // Glides from (x1, y1) to (x2, y2) in 2 s and jumps back, forever.
    void Point_Move_Start(float x1, float y1, float x2, float y2);
    // Glides from (x1, y1) to (x2, y2) and back, `each` seconds a way, forever.
    void Glide_Start(float x1, float y1, float x2, float y2, float each);
    // Pulses at (x, y): to 0.9 in 0.5 s and back, forever.
    void Point_Scale_Start(float x, float y);
    // Back to full scale, still, parked far away.
    void Point_Hint_Stop();

private:
    engine::Sprite* hand_ = nullptr;
    float sx_ = 1, sy_ = 1;
};
