#pragma once
// The paged tool desk: pages of desk sprites one screen width apart, the
// next and previous arrows whose opacity is their enabled state, and the
// slide of a page change. Pages before the current one wait one width to
// the left of their places, pages after it one width to the right.
#include <vector>

#include "engine/scene/Sprite.h"

class ToolDeskPager {
public:
    enum Direction { kNone = 0, kForward = 1, kBack = 2 };

    // "Next_Arrow.png" at the right end and "Prev_Arrow.png" (dimmed) at the
    // left end of the desk, z 11.
    void buildArrows(engine::Node* layer, engine::Vec2 ratio);
    // Appends the next page; its sprites in the order they slide.
    void addPage(std::vector<engine::Sprite*> sprites) { pages_.push_back(std::move(sprites)); }

    // The arrow (kForward next, kBack previous) that the point lies on and
    // that answers (opacity 255); kNone when neither.
    Direction arrowAt(engine::Vec2 point) const;
    engine::Sprite* arrow(Direction d) const { return d == kForward ? next_ : prev_; }
    // Records a slide in that direction, dims or lights the arrows at the
    // ends, and returns the page change k (between pages k and k + 1).
    int step(Direction d);
    // Makes the page that change k leads to the current one.
    void enter(int change);
    // Page n's desk sprites (1 .. pageCount).
    const std::vector<engine::Sprite*>& page(int n) const { return pages_[std::size_t(n - 1)]; }
    // The sprites of pages k and k + 1, which change k slides.
    std::vector<engine::Sprite*> changeSprites(int change) const;
    // Moves a desk sprite one page width in the latest direction, in 1 s
    // with ease back-out, from where it stands now.
    void slide(engine::Sprite* sprite, float pageWidth) const;

    int currentPage() const { return current_; }
    int slideCount() const { return count_; }
    Direction direction() const { return direction_; }
    int pageCount() const { return int(pages_.size()); }

private:
    std::vector<std::vector<engine::Sprite*>> pages_;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* prev_ = nullptr;
    int current_ = 1;
    int count_ = 0;
    Direction direction_ = kNone;
};
