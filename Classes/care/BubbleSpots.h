#pragma once
// Lather grown and rinsed spot by spot: a fixed set of numbered bubble
// sprites, each with a present flag. A bubble is grown once and popped once
// per round, so counting the flags tells when a round is complete.
#include <array>
#include <functional>
#include <string>

#include "engine/scene/Sprite.h"

class BubbleSpots {
public:
    static constexpr int kCount = 40;

    // Bubble k (1 .. kCount) on `spots[k - 1]` (design), centred, at z,
    // scale 0 until grown; (sx, sy) the scene's ratio and grown scale.
    void build(engine::Node* layer, const std::string& image, const std::array<engine::Vec2, kCount>& spots,
               int z, engine::Vec2 ratio);

    // For k = 1 .. kCount in order: each absent bubble whose box meets `box`
    // becomes present and grows to full scale in 1 s; `onGrown` runs after
    // each one (it may end the round). Popping is the same for present
    // bubbles, shrinking to 0 in 1 s.
    void growUnder(const engine::Rect& box, const std::function<void()>& onGrown);
    void popUnder(const engine::Rect& box, const std::function<void()>& onPopped);

    // `start` plus the number of present (absent) flags, read in order 1 .. kCount.
    int countPresent(int start) const;
    int countAbsent(int start) const;

    void setImage(const std::string& image);
    bool present(int k) const { return Present[std::size_t(k)] == 1; }
    engine::Sprite* bubble(int k) const { return Bubble[std::size_t(k)]; }

private:
    // Numbered from 1; slot 0 is unused.
    std::array<engine::Sprite*, kCount + 1> Bubble{};
    std::array<unsigned char, kCount + 1> Present{};
    engine::Vec2 ratio_{1, 1};
};
