#pragma once
// The soap patches of a washing round, numbered from 1. Each is an
// invisible "Soap_Plate.png" (opacity 0) at a washing spot that carries its
// bubbles as children: soaping grows the scene's number of bubbles on it,
// rinsing shrinks them again and tags the plate 2. Shrunk bubbles stay on
// the plate; soaping it again adds a new set. A move soaps or rinses one
// plate at most, the lowest-numbered first.
//
// Bubble k of a soaping is drawn from four uniform draws in [0, 1), in this
// order: plate-local x = 70 u1, y = 150 u2, then it grows from scale 0 to u3
// over 1 + u4 seconds. A rinse shrinks each bubble to 0 over 1 + u seconds.
#include <vector>

#include "engine/scene/Sprite.h"

class SoapPlates {
public:
    static constexpr int kRinsedTag = 2;

    void configure(engine::Vec2 ratio, int bubbleCount);
    // Plate k (in call order from 1): opacity 0, tag 0, z 5, scaled by the
    // ratio, at a design point and rotation.
    engine::Sprite* add(engine::Node* layer, engine::Vec2 design, float rotation);

    // The first unsoaped plate whose box meets the area is soaped (bubbles
    // grow, "Pimple Burst.mp3"); returns its number, or 0.
    int soapFirst(const engine::Rect& area);
    // The first soaped plate whose box meets the area is rinsed (no longer
    // soaped, tag 2, bubbles shrink, "Pimple Burst.mp3"); returns its
    // number, or 0.
    int rinseFirst(const engine::Rect& area);
    bool allRinsed() const;
    // A shower move of a round: rinseFirst, then, once every plate is
    // rinsed, the plates back to untouched; true on the move that ends the
    // round.
    bool rinseRound(const engine::Rect& area);
    // Every plate back to untouched: not soaped, tag 0.
    void reset();
    // Leaving the round's page: the bubbles of every soaped plate shrink
    // away, then every plate is back to untouched.
    void abandon();

    // The bubble growth and shrinking of plate k alone (each with its sound).
    void createBubbles(int k);
    void removeBubbles(int k);

    int count() const { return int(plates_.size()) - 1; }
    engine::Sprite* plate(int k) const { return plates_[std::size_t(k)]; }
    bool soaped(int k) const { return soaped_[std::size_t(k)]; }
    // The bubbles of plate k's latest soaping.
    const std::vector<engine::Sprite*>& bubbles(int k) const { return bubbles_[std::size_t(k)]; }

private:
    engine::Vec2 ratio_{1, 1};
    int bubbleCount_ = 30;
    std::vector<engine::Sprite*> plates_{nullptr};
    std::vector<bool> soaped_{false};
    std::vector<std::vector<engine::Sprite*>> bubbles_{{}};
};
