// The column pager of the care desks: page turns by arrow, the arrows'
// opacity at the ends, the columns the icons settle on, and the slide's
// length and ease, driven in real frames on a bare layer.
#include <gtest/gtest.h>

#include <algorithm>

#include "care/ColumnPager.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;
using Arrow = ColumnPager::Arrow;

namespace {

// Turns design x into window x, 576 / 768. Heights need no scaling.
constexpr float kSx = 0.75f;  // the 576 x 1024 test window

class ColumnPagerTest : public testing_support::EngineTest {
protected:
    Layer* layer = nullptr;
    ColumnPager pager;
    // Two icons on each of four pages, all at their page-1 columns.
    struct Placed {
        // The place is in design units as seen when the icon's own page is shown. The sprite
        // itself stands in window units.
        Sprite* sprite;
        int page;
        Vec2 place;
    };
    std::vector<Placed> icons;

    // The style must be complete before this call, since its page count also decides how many
    // icons are made. Icons are stored page by page, two each, so icons[0] is on page 1 and
    // icons[4] on page 3.
    void build(const ColumnPagerStyle& style) {
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        pager.configure(style, {kSx, 1});
        pager.buildArrows(layer);
        for (int page = 1; page <= style.pageCount; ++page)
            for (Vec2 place : {Vec2(250, 30), Vec2(500, -10)}) {
                Sprite* s = Sprite::create("icon.png");
                Vec2 c = deskColumn(place, page, 1);
                s->setPosition({c.x * kSx, c.y});
                layer->addChild(s, 10);
                pager.addIcon(s, page, place);
                icons.push_back({s, page, place});
            }
        frames(1);
    }
    // A scene's arrow tap: the turn, then the slide it asks for.
    ColumnPager::Turn tapArrow(Arrow a) {
        // Read before the turn, which changes the index. The index counts from 0 and pages from 1,
        // so a first tap on next asks for index 1 and slides page 1 to page 2. A refused turn
        // starts no slide.
        int from = pager.index() + 1;
        ColumnPager::Turn t = pager.turn(a);
        if (t.turned) pager.slidePages(from, t.asked + 1);
        return t;
    }
    // Checks the hidden pages as well as the shown one, so an icon left behind by an earlier slide
    // is caught.
    void expectSettledOn(int shownPage) {
        for (const Placed& p : icons) {
            Vec2 c = deskColumn(p.place, p.page, shownPage);
            EXPECT_NEAR(p.sprite->getPositionX(), c.x * kSx, 1e-3) << "page " << p.page;
            EXPECT_NEAR(p.sprite->getPositionY(), c.y, 1e-3) << "page " << p.page;
        }
    }
};

TEST_F(ColumnPagerTest, ColumnsAreOwnPlaceOrOneWidthAside) {
    EXPECT_EQ(deskColumn({250, 30}, 2, 2), Vec2(250, 30));
    // One page width is 768 design units: 250 + 768 = 1018 for a later page, and 500 - 768 = -268
    // for an earlier one. The height never changes.
    EXPECT_EQ(deskColumn({250, 30}, 3, 1), Vec2(1018, 30));  // never two widths away
    EXPECT_EQ(deskColumn({500, -10}, 1, 4), Vec2(-268, -10));
}

TEST_F(ColumnPagerTest, ArrowsStartLitAndHalfDimmedAndAnswerAtAnyOpacity) {
    ColumnPagerStyle style;
    style.arrowZ = 1000;
    build(style);
    Sprite* next = pager.arrow(Arrow::kNext);
    Sprite* prev = pager.arrow(Arrow::kPrevious);
    EXPECT_EQ(next->getFileName(), "Next_Arrow.png");
    EXPECT_EQ(next->getPosition(), Vec2(714 * kSx, 80));
    EXPECT_EQ(next->getOpacity(), 255);
    EXPECT_EQ(prev->getFileName(), "Prev_Arrow.png");
    EXPECT_EQ(prev->getPosition(), Vec2(55 * kSx, 80));
    EXPECT_EQ(prev->getOpacity(), 50);
    EXPECT_EQ(prev->getLocalZOrder(), 1000);
    EXPECT_EQ(prev->getScaleX(), kSx);
    EXPECT_EQ(pager.arrowAt(prev->getPosition()), Arrow::kPrevious);
    // Hit testing goes by place alone, so even a fully transparent arrow still answers.
    next->setOpacity(0);
    EXPECT_EQ(pager.arrowAt(next->getPosition()), Arrow::kNext);
    EXPECT_EQ(pager.arrowAt({300, 80}), std::nullopt);
}

// The asked index is recorded even when the turn is refused, so it may lie outside the pages: -1
// before the first, 4 after the last of four.
struct Walk {
    const char* taps;  // N next, P previous
    int index;
    int prevOpacity, nextOpacity;
    int lastAsked;
    bool lastTurned;
};

class ColumnPagerWalkTest : public ColumnPagerTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(ColumnPagerWalkTest, TapsTurnWithinTheEndsAndIconsSettleOnTheirColumns) {
    ColumnPagerStyle style;
    style.pageCount = 4;
    style.slideSeconds = 0.5f;
    style.easeBackOut = false;
    build(style);
    ColumnPager::Turn last;
    for (const char* t = GetParam().taps; *t; ++t) {
        last = tapArrow(*t == 'N' ? Arrow::kNext : Arrow::kPrevious);
        // Longer than the half-second slide, so each tap starts from settled icons.
        seconds(0.6);
    }
    EXPECT_EQ(pager.index(), GetParam().index);
    EXPECT_EQ(pager.arrow(Arrow::kPrevious)->getOpacity(), GetParam().prevOpacity);
    EXPECT_EQ(pager.arrow(Arrow::kNext)->getOpacity(), GetParam().nextOpacity);
    EXPECT_EQ(last.asked, GetParam().lastAsked);
    EXPECT_EQ(last.turned, GetParam().lastTurned);
    expectSettledOn(GetParam().index + 1);
}

// The previous arrow starts at 50, but an arrow dimmed by a turn gets 100. A refused tap changes
// neither index nor opacity, which is why NNNN ends like NNN apart from what was asked.
INSTANTIATE_TEST_SUITE_P(Sequences, ColumnPagerWalkTest,
                         ::testing::Values(Walk{"P", 0, 50, 255, -1, false},   // untouched before any turn
                                           Walk{"N", 1, 255, 255, 1, true},
                                           Walk{"NP", 0, 100, 255, 0, true},
                                           Walk{"NNN", 3, 255, 100, 3, true},
                                           Walk{"NNNN", 3, 255, 100, 4, false},
                                           Walk{"NNNP", 2, 255, 255, 2, true},
                                           Walk{"NPPN", 1, 255, 255, 1, true}));

TEST_F(ColumnPagerTest, PlainSlideTakesItsTimeAndMovesOnlyTheTwoPages) {
    ColumnPagerStyle style;
    style.pageCount = 4;
    style.slideSeconds = 0.5f;
    style.easeBackOut = false;
    build(style);
    tapArrow(Arrow::kNext);
    seconds(0.25);
    // Halfway from 250 to -518 design, linearly.
    EXPECT_NEAR(icons[0].sprite->getPositionX(), (250 - 384) * kSx, 2 * kSx * 768 / 30);
    EXPECT_NEAR(icons[4].sprite->getPositionX(), 1018 * kSx, 1e-3);  // page 3 waits
    seconds(0.3);
    expectSettledOn(2);
}

TEST_F(ColumnPagerTest, BackOutSlideOvershootsAndATapMidSlideStillEndsOnTheColumns) {
    ColumnPagerStyle style;  // hand-wash desk: three pages, 1.5 s, back-out
    build(style);
    tapArrow(Arrow::kNext);
    // The lowest x is gathered frame by frame, because the overshoot is gone again once the slide
    // ends.
    float least = 1e9f;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        least = std::min(least, icons[0].sprite->getPositionX());
    }
    EXPECT_LT(least, -518 * kSx - 10);  // overshoot past the column
    expectSettledOn(2);

    // The second tap comes a third of the way into a 1.5-second slide. Icons must still end
    // exactly on their columns, so a slide has to aim at fixed places and not move by a fixed
    // distance.
    tapArrow(Arrow::kNext);
    seconds(0.5);
    tapArrow(Arrow::kPrevious);  // back to page 2 from wherever the icons are
    seconds(1.6);
    expectSettledOn(2);
    EXPECT_EQ(pager.index(), 1);
}

}  // namespace
