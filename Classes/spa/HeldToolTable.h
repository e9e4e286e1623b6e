#pragma once
// The held-tool cycle of a paged desk, configured by a table of items: a
// touch on a desk icon of the current page picks the item, its moves drag
// the held sprite (and the probe at its offset), its end puts it back.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

struct HeldToolSpec {
    int id = 0;
    int page = 1;
    engine::Sprite* desk = nullptr;
    engine::Sprite* held = nullptr;
    // Parked with the held sprite at the drop; null for none.
    engine::Sprite* probe = nullptr;
    // Design offset from the finger at which the probe follows and is the
    // hit area; without one the held sprite's box is the hit area.
    std::optional<engine::Vec2> probeOffset;
    std::string pickupSound;
    // The desk icon stays shown while the item moves.
    bool keepsIcon = false;
    // The item answers a pick only while this is true (null: always).
    const bool* pickable = nullptr;
};

// A desk tool's row in a scene's table: its page, pickup sound and hit
// area (the probe at a design offset, or the held sprite's own box).
struct DeskToolItem {
    int page = 1;
    const char* sound = "";
    bool ownBox = false;
    engine::Vec2 offset;
};

// Tool `id` of that row with its desk icon, held sprite and probe.
HeldToolSpec deskToolSpec(int id, const DeskToolItem& item, engine::Sprite* desk, engine::Sprite* held,
                          engine::Sprite* probe);

class HeldToolTable {
public:
    // Design-to-layer ratio and the design point held sprites park at.
    void configure(engine::Vec2 ratio, engine::Vec2 parkDesign);
    void add(HeldToolSpec spec) { specs_.push_back(std::move(spec)); }

    // Every item of the page whose desk icon holds the point, in table
    // order: its pickup sound (Idea_Sound rule), then `onPicked`, then it is
    // the active item; a later one overrides an earlier one.
    void pickAt(engine::Vec2 point, int page, const std::function<void(int)>& onPicked);
    // The active item when it belongs to the page, else null.
    const HeldToolSpec* acting(int page) const;
    // The common steps of a move: desk icon hidden (unless kept), held sprite
    // at the point, probe at its offset. Returns the hit area.
    engine::Rect follow(const HeldToolSpec& spec, engine::Vec2 point) const;
    // Desk icon shown, held sprite and probe parked, nothing held, the work
    // sound stopped.
    void drop(const HeldToolSpec& spec);

    int active() const { return active_; }
    void setActive(int id) { active_ = id; }
    const HeldToolSpec* find(int id) const;
    engine::Vec2 parkPoint() const { return park_; }

private:
    std::vector<HeldToolSpec> specs_;
    engine::Vec2 ratio_{1, 1};
    engine::Vec2 park_;
    int active_ = 0;
};
