#pragma once
// The side panel of item thumbnails that the make-up and dress-up levels
// share: "dressup_side_pnl.png" with "Up_Arrow.png" and "Down_Arrow.png",
// listing the open category's fifteen items three at a time on five pages.
// Every sprite is a child of the scene layer; nothing is created after the
// build, pages and categories only move sprites (parked far off screen, and
// the panel right of the visible area while closed).
//
// Category numbers are the scene's own (1..9); a scene names the ones it
// has and the order in which its thumbnails are built and hit-tested.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

struct ThumbPanelStyle {
    // Thumbnail name pattern prefix per category number ("" = no such
    // category); item i is prefix + i + ".png".
    std::array<std::string, 10> families;
    // Category numbers in build and hit-test order.
    std::vector<int> order;
    // Open places of the panel and its up and down arrows, in design units.
    engine::Vec2 panelOpen, upOpen, downOpen;
};

class ThumbPanel {
public:
    static constexpr int kItems = 15;
    static constexpr int kPages = 5;
    // Slots top to bottom, in design units.
    static constexpr std::array<engine::Vec2, 3> kSlots{{{710, 700}, {710, 520}, {710, 340}}};

    // Builds the closed panel (z 9) and its arrows (z 10; up at opacity 100).
    // `ratio` is the scene's ScreenRatio: places are (x sx, y sy), every
    // sprite is scaled (sx, sy).
    void buildPanel(engine::Node* layer, engine::Vec2 ratio, const ThumbPanelStyle& style);
    // Builds the thumbnails, parked, z 10: for i = 1..15 the i-th of each
    // category in order.
    void buildThumbnails();

    // SideDeskIn: page 0, "Slide.mp3", panel and arrows in, up arrow 100 and
    // down arrow 255. No thumbnail moves.
    void slideIn();
    // SideDeskOut: page 0, "Slide.mp3", panel and arrows out; opacities stay.
    void slideOut();
    // Remove_Thumb: parks every thumbnail.
    void parkThumbnails();
    // Show_Thumb_p (p = 1..5): "Click_3.mp3", parks every thumbnail, then
    // puts items 3p-2..3p of the open category into the slots. The page
    // number is the caller's to set.
    void showPage(int p);
    // The arrows' taps: a step of the page, its arrow opacities and its
    // Show_Thumb; at either end nothing happens.
    void pageDown();
    void pageUp();

    // For each item number 1..15, the first category in order whose
    // thumbnail i holds the point (as it stands at that moment) is picked.
    void pickThumbnails(engine::Vec2 point, const std::function<void(int category, int item)>& pick) const;

    void setOpenCategory(int category) { openCategory_ = category; }
    int openCategory() const { return openCategory_; }
    int page() const { return page_; }

    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* upArrow() const { return up_; }
    engine::Sprite* downArrow() const { return down_; }
    // Null for a category the panel does not have.
    engine::Sprite* thumbnail(int category, int item) const;

private:
    void place(engine::Sprite* sprite, engine::Vec2 design) const;

    engine::Node* layer_ = nullptr;
    engine::Vec2 ratio_{1, 1};
    ThumbPanelStyle style_;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* up_ = nullptr;
    engine::Sprite* down_ = nullptr;
    // [category][item], item from 1.
    std::array<std::array<engine::Sprite*, kItems + 1>, 10> thumbs_{};
    int openCategory_ = 0;
    int page_ = 0;
};
