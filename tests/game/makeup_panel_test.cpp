// The thumbnail panel on a bare layer, in the two shapes the levels give it:
// nine categories in number order, and a set with a gap and its own order.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "makeup/ThumbPanel.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// Checks the thumbnail panel by where its sprites stand: a thumbnail is shown when it sits in a
// slot and parked when it sits at (500000, 500000). build() hands the style to the panel, makes
// the thumbnails and then empties the trace, so a test counts just the sounds it causes itself.
// Expected positions are written in design units and go through at(), which scales x by 0.75 and
// leaves y alone. The tests then walk the panel through its order of calls: set the category,
// slide in, show a page, step, slide out, park.
ThumbPanelStyle nineCategories() {
    ThumbPanelStyle style;
    for (int c = 1; c <= 9; ++c) {
        style.families[std::size_t(c)] = "cat" + std::to_string(c) + "_thumb_";
        style.order.push_back(c);
    }
    style.panelOpen = {695, 522};
    style.upOpen = {709.465027f, 830};
    style.downOpen = {709.465027f, 210};
    return style;
}

class ThumbPanelTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        director().runWithScene(scene = Scene::create());
        scene->addChild(layer = Layer::create());
        frames(1);
    }
    void build(const ThumbPanelStyle& style) {
        panel.buildPanel(layer, ratio, style);
        panel.buildThumbnails();
        trace.clear();
    }
    Vec2 at(float x, float y) const { return {x * ratio.x, y * ratio.y}; }
    // The (category, item) of every thumbnail standing in a slot, top first.
    std::vector<std::pair<int, int>> shown() const {
        std::vector<std::pair<int, int>> out;
        // The slot loop is outermost, so the list follows the slots and not the category numbers.
        // An empty slot adds nothing, while two thumbnails in one slot would both be listed.
        for (Vec2 slot : ThumbPanel::kSlots)
            for (int c = 0; c <= 9; ++c)
                for (int i = 1; i <= 15; ++i)
                    if (Sprite* s = panel.thumbnail(c, i); s && s->getPosition() == at(slot.x, slot.y))
                        out.push_back({c, i});
        return out;
    }
    // Missing thumbnails are skipped, not counted, so a category without sprites lowers the total
    // instead of failing.
    int parked() const {
        int n = 0;
        for (int c = 0; c <= 9; ++c)
            for (int i = 1; i <= 15; ++i)
                if (Sprite* s = panel.thumbnail(c, i); s && s->getPosition() == at(500000, 500000)) ++n;
        return n;
    }
    const Vec2 ratio{0.75f, 1};
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    ThumbPanel panel;
};

TEST_F(ThumbPanelTest, BuiltClosedWithEveryThumbnailParked) {
    build(nineCategories());
    // These built-closed heights are not the style's: the panel starts at y 531.883484, while
    // sliding in and out again leaves it at 522.
    EXPECT_EQ(panel.panel()->getPosition(), at(1200, 531.883484f));
    EXPECT_EQ(panel.upArrow()->getPosition(), at(1200, 808));
    EXPECT_EQ(panel.downArrow()->getPosition(), at(1200, 255));
    EXPECT_EQ(panel.panel()->getLocalZOrder(), 9);
    EXPECT_EQ(panel.upArrow()->getOpacity(), 100);
    EXPECT_EQ(panel.downArrow()->getOpacity(), 255);
    EXPECT_EQ(panel.panel()->getFileName(), "dressup_side_pnl.png");
    EXPECT_EQ(panel.upArrow()->getFileName(), "Up_Arrow.png");
    EXPECT_EQ(panel.downArrow()->getFileName(), "Down_Arrow.png");
    // Nine categories of 15 items make 135.
    EXPECT_EQ(parked(), 135);
    EXPECT_EQ(panel.thumbnail(7, 12)->getFileName(), "cat7_thumb_12.png");
    EXPECT_EQ(panel.thumbnail(7, 12)->getScaleX(), 0.75f);
    // Built item by item, each item in category order, after the arrows.
    const auto& kids = layer->getChildren();
    auto index = [&](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(index(panel.downArrow()), index(panel.thumbnail(1, 1)));
    EXPECT_EQ(index(panel.thumbnail(9, 1)) + 1, index(panel.thumbnail(1, 2)));
    EXPECT_EQ(panel.openCategory(), 0);
    EXPECT_EQ(panel.page(), 0);
}

TEST_F(ThumbPanelTest, PagesStepThroughTheOpenCategoryAndStopAtTheEnds) {
    build(nineCategories());
    // The category has to be set before showPage, which fills the slots from the open category.
    panel.setOpenCategory(6);
    panel.slideIn();
    // showPage counts from 1 and page() from 0: showPage(1) puts up items 1 to 3, and the first
    // pageDown then makes page() 1.
    panel.showPage(1);
    EXPECT_EQ(panel.panel()->getPosition(), at(695, 522));
    EXPECT_EQ(panel.upArrow()->getPosition(), at(709.465027f, 830));
    EXPECT_EQ(panel.downArrow()->getPosition(), at(709.465027f, 210));
    EXPECT_EQ(trace.matching("sound play").size(), 2u);
    // rfind with position 0 is a prefix test, so whatever the trace adds after the file name does
    // not matter.
    EXPECT_EQ(trace.matching("sound play")[0].rfind("sound play Slide.mp3", 0), 0u);
    EXPECT_EQ(trace.matching("sound play")[1].rfind("sound play Click_3.mp3", 0), 0u);
    using Shown = std::vector<std::pair<int, int>>;
    EXPECT_EQ(shown(), (Shown{{6, 1}, {6, 2}, {6, 3}}));

    // Down through pages 1..4, with the arrows marking the ends.
    const int upOpacity[5] = {100, 255, 255, 255, 255}, downOpacity[5] = {255, 255, 255, 255, 100};
    for (int p = 1; p <= 4; ++p) {
        panel.pageDown();
        EXPECT_EQ(panel.page(), p);
        // Page p holds items 3p+1 to 3p+3, so page 4 ends with item 15, the last one.
        EXPECT_EQ(shown(), (Shown{{6, 3 * p + 1}, {6, 3 * p + 2}, {6, 3 * p + 3}}));
        // 135 less the three in the slots: the page being left has to be parked, or this count
        // would fall with each step.
        EXPECT_EQ(parked(), 132);
        EXPECT_EQ(panel.upArrow()->getOpacity(), upOpacity[p]);
        EXPECT_EQ(panel.downArrow()->getOpacity(), downOpacity[p]);
    }
    trace.clear();
    panel.pageDown();  // past the last page: nothing at all
    EXPECT_EQ(panel.page(), 4);
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_EQ(shown(), (Shown{{6, 13}, {6, 14}, {6, 15}}));
    for (int p = 3; p >= 0; --p) {
        panel.pageUp();
        EXPECT_EQ(shown(), (Shown{{6, 3 * p + 1}, {6, 3 * p + 2}, {6, 3 * p + 3}}));
        EXPECT_EQ(panel.upArrow()->getOpacity(), upOpacity[p]);
        EXPECT_EQ(panel.downArrow()->getOpacity(), downOpacity[p]);
    }
    // The trace was emptied before the refused pageDown, so the four clicks belong to the four
    // pageUp calls.
    EXPECT_EQ(trace.count("sound play Click_3.mp3"), 4);
    trace.clear();
    panel.pageUp();
    EXPECT_EQ(panel.page(), 0);
    EXPECT_EQ(trace.count("sound play"), 0);

    // Out: page 0, thumbnails and opacities left to the caller.
    panel.pageDown();
    panel.slideOut();
    EXPECT_EQ(panel.page(), 0);
    EXPECT_EQ(panel.panel()->getPosition(), at(1200, 522));
    EXPECT_EQ(panel.upArrow()->getPosition(), at(1200, 830));
    EXPECT_EQ(panel.downArrow()->getPosition(), at(1200, 210));
    // Page 1 had set the up arrow to 255. slideOut goes back to page 0 without dimming it to 100,
    // which a later showPage(1) does.
    EXPECT_EQ(panel.upArrow()->getOpacity(), 255);
    EXPECT_EQ(shown().size(), 3u);
    panel.parkThumbnails();
    EXPECT_EQ(parked(), 135);
    trace.clear();
    panel.slideOut();  // already out: still the slide sound
    EXPECT_EQ(trace.count("sound play Slide.mp3"), 1);
}

TEST_F(ThumbPanelTest, AGapInTheCategoriesAndAnOrderOfItsOwn) {
    ThumbPanelStyle style = nineCategories();
    // With its family name cleared and its number left out of the order, category 7 gets no
    // sprites: 135 - 15 = 120.
    style.families[7].clear();
    style.order = {1, 2, 3, 4, 5, 6, 8, 9};
    // Positions 4 and 7 hold 5 and 9, so the order becomes 1, 2, 3, 4, 9, 6, 8, 5.
    std::swap(style.order[4], style.order[7]);  // 9 before 5
    style.panelOpen = {700, 522};
    build(style);
    EXPECT_EQ(parked(), 120);
    EXPECT_EQ(panel.thumbnail(7, 1), nullptr);
    panel.setOpenCategory(7);
    // A category without thumbnails still clicks, but nothing leaves its parking place; category 0
    // below, with nothing open, moves nothing either.
    panel.showPage(1);
    EXPECT_EQ(trace.count("sound play Click_3.mp3"), 1);
    EXPECT_EQ(parked(), 120);
    panel.setOpenCategory(0);
    panel.showPage(2);
    EXPECT_EQ(parked(), 120);

    panel.setOpenCategory(5);
    panel.slideIn();
    EXPECT_EQ(panel.panel()->getPosition(), at(700, 522));
    panel.showPage(1);
    // Two thumbnails in one place: the first in the panel's order answers.
    panel.thumbnail(9, 2)->setPosition(panel.thumbnail(5, 2)->getPosition());
    std::vector<std::pair<int, int>> picked;
    // Both sprites lie under this point, yet the callback runs once, for 9, because the search
    // follows the style's order and stops at its first hit.
    panel.pickThumbnails(at(710, 520), [&](int c, int i) { picked.push_back({c, i}); });
    EXPECT_EQ(picked, (std::vector<std::pair<int, int>>{{9, 2}}));
    picked.clear();
    panel.pickThumbnails(at(710, 700), [&](int c, int i) { picked.push_back({c, i}); });
    EXPECT_EQ(picked, (std::vector<std::pair<int, int>>{{5, 1}}));
    picked.clear();
    // A touch that meets no thumbnail does not run the callback.
    panel.pickThumbnails(at(300, 300), [&](int c, int i) { picked.push_back({c, i}); });
    EXPECT_TRUE(picked.empty());
}

}  // namespace
