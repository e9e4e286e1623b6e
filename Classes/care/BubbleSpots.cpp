/*
 * Growing and popping share one pattern: walk the slots, skip bubbles with the wrong flag or a box
 * that misses `box`, flip the flag, start the scale action, then call back. The counters read the
 * flags only, never the scale, so they are right while a bubble is still growing or shrinking.
 * `build` has to run first, because the other loops use the sprites unchecked.
 */
#include "care/BubbleSpots.h"

#include "engine/actions/Actions.h"

using namespace engine;

void BubbleSpots::build(Node* layer, const std::string& image, const std::array<Vec2, kCount>& spots, int z,
                        Vec2 ratio) {
    ratio_ = ratio;
    for (int k = 1; k <= kCount; ++k) {
        Sprite* b = Sprite::create(image);
        b->setScale(0, 0);
        layer->addChild(b, z);
        Vec2 spot = spots[std::size_t(k - 1)];
        b->setPosition({spot.x * ratio.x, spot.y * ratio.y});
        Bubble[std::size_t(k)] = b;
        Present[std::size_t(k)] = 0;
    }
}

void BubbleSpots::growUnder(const Rect& box, const std::function<void()>& onGrown) {
    for (std::size_t k = 1; k <= kCount; ++k) {
        if (Present[k] != 0 || !Bubble[k]->getBoundingBox().intersectsRect(box)) continue;
        Present[k] = 1;
        Bubble[k]->runAction(ScaleTo::create(1.0f, ratio_.x, ratio_.y));
        onGrown();
    }
}

void BubbleSpots::popUnder(const Rect& box, const std::function<void()>& onPopped) {
    for (std::size_t k = 1; k <= kCount; ++k) {
        if (Present[k] != 1 || !Bubble[k]->getBoundingBox().intersectsRect(box)) continue;
        // Cleared before the callback, so a count taken inside it already includes this bubble: at
        // the last pop, countAbsent(0) returns 40.
        Present[k] = 0;
        Bubble[k]->runAction(ScaleTo::create(1.0f, 0));
        onPopped();
    }
}

int BubbleSpots::countPresent(int start) const {
    for (std::size_t k = 1; k <= kCount; ++k)
        if (Present[k] == 1) ++start;
    return start;
}

int BubbleSpots::countAbsent(int start) const {
    for (std::size_t k = 1; k <= kCount; ++k)
        if (Present[k] != 1) ++start;
    return start;
}

void BubbleSpots::setImage(const std::string& image) {
    for (std::size_t k = 1; k <= kCount; ++k) Bubble[k]->setTexture(image);
}
