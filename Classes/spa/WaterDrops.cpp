/*
 * Keeps drop sprites and their shown flags in two parallel vectors whose slot 0 is a placeholder,
 * so drop k sits at index k. A flag flips at once while the sprite's scale follows over a second,
 * so a drop counts as gone from the moment it starts to shrink.
 */
#include "spa/WaterDrops.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "shell/Sounds.h"

using namespace engine;

Sprite* WaterDrops::add(Node* layer, Vec2 point) {
    Sprite* drop = Sprite::create("Spa_Drop.png");
    drop->setAnchorPoint({0.5f, 1});
    drop->setPosition(point);
    drop->setScale(0);
    layer->addChild(drop, 5);
    drops_.push_back(drop);
    present_.push_back(false);
    return drop;
}

void WaterDrops::showRange(int first, int last) {
    // Clamped to the drops that exist: with 4 drops, a range of 0 to 9 shows 1 to 4.
    for (int k = std::max(first, 1); k <= std::min(last, count()); ++k) {
        present_[std::size_t(k)] = true;
        drops_[std::size_t(k)]->runAction(ScaleTo::create(1.0f, ratio_.x, ratio_.y));
    }
}

void WaterDrops::clearAll() {
    for (int k = 1; k <= count(); ++k) takeAway(k);
}

void WaterDrops::wipeHits(const Rect& hitArea, const std::function<void()>& afterWipe) {
    for (int k = 1; k <= count(); ++k) {
        if (!present(k) || !drops_[std::size_t(k)]->getBoundingBox().intersectsRect(hitArea)) continue;
        playEffect("Pimple Burst.mp3");
        takeAway(k);
        if (afterWipe) afterWipe();
    }
}

void WaterDrops::takeAway(int k) {
    present_[std::size_t(k)] = false;
    drops_[std::size_t(k)]->runAction(ScaleTo::create(1.0f, 0));
}
