#pragma once
// The water drops a finished wash leaves on the skin, numbered from 1:
// each grows in when shown and shrinks away when wiped or cleared.
#include <functional>
#include <vector>

#include "engine/scene/Sprite.h"

class WaterDrops {
public:
    void configure(engine::Vec2 ratio) { ratio_ = ratio; }
    // Drop k: "Spa_Drop.png", anchor (0.5, 1), scale 0, at the layer point,
    // z 5. Drops are added in number order, starting at 1.
    engine::Sprite* add(engine::Node* layer, engine::Vec2 point);

    // Every drop shown (it grows to full scale in 1 s).
    void showAll() { showRange(1, count()); }
    // Drops first .. last shown, for a scene whose drops belong to several
    // washing spots (one arm's drops, say).
    void showRange(int first, int last);
    // Every drop taken away (it shrinks to 0 in 1 s).
    void clearAll();
    // In number order, every shown drop whose box meets the hit area: the
    // wipe sound, the drop taken away, then `afterWipe`.
    void wipeHits(const engine::Rect& hitArea, const std::function<void()>& afterWipe);

    int count() const { return int(drops_.size()) - 1; }
    bool present(int k) const { return present_[std::size_t(k)]; }
    engine::Sprite* drop(int k) const { return drops_[std::size_t(k)]; }

private:
    void takeAway(int k);
    engine::Vec2 ratio_{1, 1};
    std::vector<engine::Sprite*> drops_{nullptr};
    std::vector<bool> present_{false};
};
