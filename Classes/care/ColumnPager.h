#pragma once
// The paged tool desk of the care chains (hand wash, hair spa): pages one
// design width apart, where every desk icon has a fixed column for each page
// on show: its own place while its page is shown, one width (768) to the
// right while an earlier page is shown, one width to the left while a later
// one is. A slide moves the icons of the two pages it joins to their columns
// for the page it leads to, from wherever they stand, so a slide started
// during another one ends on the columns all the same.
//
// Both arrows answer at any opacity and input is never paused: the opacity
// only shows the player where the ends are (dimmed at an end, lit otherwise).
// Each scene adds its own press effect and click to an arrow tap.
#include <optional>
#include <vector>

#include "engine/scene/Sprite.h"

struct ColumnPagerStyle {
    int pageCount = 3;
    // Every slide is a move-to of this length...
    float slideSeconds = 1.5f;
    // ...with ease back-out, or a plain move.
    bool easeBackOut = true;
    // z of the two arrows.
    int arrowZ = 100;
};

// Where an icon whose own place is `place` on page `iconPage` waits while
// page `shownPage` is on show (pages from 1; design units).
engine::Vec2 deskColumn(engine::Vec2 place, int iconPage, int shownPage);

class ColumnPager {
public:
    enum class Arrow { kNext, kPrevious };

    // What an arrow tap did to the page index (from 0).
    struct Turn {
        // The index the tap asked for: one past either end when the desk
        // already stood there.
        int asked = 0;
        // False at an end: the index stays, nothing slides, the arrows keep
        // their opacity.
        bool turned = false;
    };

    // (sx, sy): the scene's screen ratio.
    void configure(const ColumnPagerStyle& style, engine::Vec2 ratio);
    // "Next_Arrow.png" at design (714, 80), opacity 255, and "Prev_Arrow.png"
    // at (55, 80), opacity 50, both centred, scaled (sx, sy), at the style's z.
    void buildArrows(engine::Node* layer);
    // Registers a desk icon of `page` (1 .. pageCount) whose own place on
    // that page is `place` (design). The scene places it at build itself.
    void addIcon(engine::Sprite* icon, int page, engine::Vec2 place);

    // The arrow whose box holds the point, whatever its opacity.
    std::optional<Arrow> arrowAt(engine::Vec2 point) const;
    engine::Sprite* arrow(Arrow a) const { return a == Arrow::kNext ? next_ : prev_; }
    // Moves the page index one page that way. On a real turn the previous
    // arrow is dimmed on the first page and lit elsewhere, the next arrow
    // dimmed on the last page and lit elsewhere. Slides nothing itself: the
    // scene runs its slide for the new index (slidePages).
    Turn turn(Arrow a);
    // Starts the slide between adjacent pages `from` and `to` (from 1): the
    // icons of both pages move to their columns for page `to`.
    void slidePages(int from, int to) const;

    // The page on show, from 0.
    int index() const { return index_; }
    int pageCount() const { return style_.pageCount; }

private:
    struct Icon {
        engine::Sprite* sprite;
        int page;
        engine::Vec2 place;
    };
    ColumnPagerStyle style_;
    engine::Vec2 ratio_{1, 1};
    std::vector<Icon> icons_;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* prev_ = nullptr;
    int index_ = 0;
};
