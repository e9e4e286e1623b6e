// Dressing her: the two CategoryPages, each category's thumbnails on five
// panel pages, item picks with their feedback, and the slider's tints.
#include <gtest/gtest.h>

#include "dressup_scene_fixture.h"
#include "engine/base/Log.h"
#include "shell/GameState.h"

using namespace engine;
using namespace dressup_test;

namespace {

using DressUpChoiceTest = DressUpSceneTest;

// A category is opened before the first page change so that the change has something to close.
// Clearing the trace after that leaves only the arrow's own sounds to count, and the opening click
// cannot be mistaken for one of them.
TEST_F(DressUpChoiceTest, CategoryPagesSwapTheButtonsAndCloseAnOpenCategory) {
    open();
    const int page1[] = {d::kHairstyles, d::kDress, d::kNecklace, d::kEarrings};
    const int page2[] = {d::kHairband, d::kBottom, d::kFlowers, d::kShoes};
    const float slots[] = {750, 600, 450, 300};
    // Checks both halves of a page change: the four shown buttons fill the slots in array order,
    // 750 at the top down to 300, and the other four must be parked. A button left behind in a
    // slot therefore fails as surely as one that never arrived.
    auto expectPage = [&](const int* shown, const int* parked) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(scene->categoryButton(shown[k])->getPosition(), at(65, slots[k])) << shown[k];
            EXPECT_EQ(scene->categoryButton(parked[k])->getPosition(), at(50000, 50000)) << parked[k];
        }
    };
    tapNode(scene->categoryButton(d::kDress));
    ASSERT_EQ(scene->openCategory(), d::kDress);
    trace.clear();
    tapNode(scene->pageDownArrow());
    expectPage(page2, page1);
    // Opacity 100 marks the arrow with no further page in its direction, and 255 the one that can
    // still move. After the tap at the end of this test the two values change places.
    EXPECT_EQ(scene->pageDownArrow()->getOpacity(), 100);
    EXPECT_EQ(scene->pageUpArrow()->getOpacity(), 255);
    EXPECT_EQ(scene->openCategory(), 0);
    EXPECT_EQ(scene->thumbPanel().panel()->getPosition(), at(1200, 522));
    EXPECT_EQ(scene->thumbPanel().upArrow()->getPosition(), at(1200, 820));
    EXPECT_EQ(scene->thumbPanel().downArrow()->getPosition(), at(1200, 223));
    EXPECT_EQ(scene->hueSlider()->getPosition(), at(50000, 50000));
    EXPECT_EQ(scene->hueTarget(), 2);  // kept, though the slider is parked
    EXPECT_EQ(trace.count("sound play Slide.mp3"), 1);
    EXPECT_EQ(trace.count("sound play Click_3.mp3"), 0);  // parking the thumbnails is silent
    EXPECT_EQ(scene->thumbPanel().thumbnail(d::kDress, 1)->getPosition(), at(500000, 500000));
    EXPECT_EQ(scene->pageDownArrow()->getNumberOfRunningActions(), 1);  // its press pulse

    // The dimmed arrow still answers: it closes the category it finds open.
    tapNode(scene->categoryButton(d::kShoes));
    // Shoes belong to the second page, so this tap cannot turn any further. The buttons must stay
    // put while the open category and its slider are still put away.
    tapNode(scene->pageDownArrow());
    expectPage(page2, page1);
    EXPECT_EQ(scene->openCategory(), 0);
    EXPECT_EQ(scene->hueSlider()->getPosition(), at(50000, 50000));
    tapNode(scene->pageUpArrow());
    expectPage(page1, page2);
    EXPECT_EQ(scene->pageUpArrow()->getOpacity(), 100);
    EXPECT_EQ(scene->pageDownArrow()->getOpacity(), 255);
}

TEST_F(DressUpChoiceTest, EveryCategoryListsItsFifteenItemsThreeToAPage) {
    open();
    const ThumbPanel& panel = scene->thumbPanel();
    // (category, item) in each slot, top first.
    auto shown = [&] {
        // Looks up thumbnails by position instead of asking the panel for its page. The items of
        // all categories are compared with each slot, so a leftover from another category, or two
        // thumbnails in one slot, adds an extra pair and the comparison with page() fails. An
        // empty slot leaves a pair out and fails too.
        std::vector<std::pair<int, int>> out;
        for (Vec2 slot : ThumbPanel::kSlots)
            for (int c : d::kOrder)
                for (int i = 1; i <= 15; ++i)
                    if (panel.thumbnail(c, i)->getPosition() == at(slot)) out.push_back({c, i});
        return out;
    };
    // Pages count from 1 here: p = 2 gives items 4, 5, 6 and p = 5 gives 13, 14, 15. The panel's
    // own page() counts from 0.
    auto page = [](int c, int p) {
        return std::vector<std::pair<int, int>>{{c, 3 * p - 2}, {c, 3 * p - 1}, {c, 3 * p}};
    };
    for (int c : d::kOrder) {
        SCOPED_TRACE(c);
        // The category's button has to be on screen before it can be tapped. This comes before the
        // trace is cleared, so sounds from changing the page stay out of the counts below.
        showPageOf(c);
        trace.clear();
        tapNode(scene->categoryButton(c));
        EXPECT_EQ(scene->openCategory(), c);
        EXPECT_EQ(panel.panel()->getPosition(), at(700, 522));
        EXPECT_EQ(panel.upArrow()->getPosition(), at(709.465027f, 820));
        EXPECT_EQ(panel.downArrow()->getPosition(), at(709.465027f, 223));
        EXPECT_EQ(trace.count("sound play Slide.mp3"), 1);
        EXPECT_EQ(trace.count("sound play Click_3.mp3"), 1);
        EXPECT_EQ(shown(), page(c, 1));
        EXPECT_EQ(scene->categoryButton(c)->getNumberOfRunningActions(), 1);
        // Four taps lead from page 1 to page 5, and the slots are read after each one, so a
        // skipped or repeated page shows where it happens.
        for (int p = 2; p <= 5; ++p) {
            tapNode(panel.downArrow());
            EXPECT_EQ(shown(), page(c, p)) << p;
        }
        EXPECT_EQ(panel.downArrow()->getOpacity(), 100);
        trace.clear();
        tapNode(panel.downArrow());  // the last page: nothing
        EXPECT_EQ(shown(), page(c, 5));
        EXPECT_EQ(trace.count("sound play"), 0);
        for (int p = 4; p >= 1; --p) {
            tapNode(panel.upArrow());
            EXPECT_EQ(shown(), page(c, p)) << p;
        }
        EXPECT_EQ(panel.upArrow()->getOpacity(), 100);
        tapNode(panel.upArrow());  // the first page: nothing
        EXPECT_EQ(shown(), page(c, 1));
        // The open category's button again returns to page 1.
        tapNode(panel.downArrow());
        // The tap before this moved to page 2. Without it the panel would already be on page 1 and
        // the return could not be seen.
        tapNode(scene->categoryButton(c));
        EXPECT_EQ(shown(), page(c, 1));
        EXPECT_EQ(panel.page(), 0);
    }
    EXPECT_EQ(trace.count("store set"), 0);
}

TEST_F(DressUpChoiceTest, PicksDressHerWithSoundPraiseAndSparkles) {
    open();
    // One row for each category, with items spread over different panel pages so that paging to an
    // item is exercised as well.
    struct Pick {
        int c, item;
        const char* image;
        const char* sound;
        // One scene point for each particle system a single pick creates. Earrings have two, one
        // for each ear, and the order must match the order of creation.
        std::vector<Vec2> sparkles;
        // True for the four categories the hue slider works on. It decides whether the slider and
        // the layer's hue are checked.
        bool tinted;
    } picks[] = {
        {d::kHairstyles, 14, "dressup_hair_14.png", "Hair_Sound.mp3", {{370, 940}}, true},
        {d::kDress, 6, "dressup_dress_6.png", "Dress_Sound.mp3", {{355, 341}}, true},
        {d::kNecklace, 1, "dressup_necklace_1.png", "Necklace_Sound.mp3", {{367.526642f, 737.629395f}}, false},
        {d::kEarrings, 15, "dressup_erring_15.png", "Earring_Sound.mp3",
         {{312.117676f, 815.002319f}, {419.441345f, 815.002319f}}, false},
        {d::kFlowers, 8, "dressup_bag_8.png", "Velly_Sound.mp3", {{384, 512}}, true},
        {d::kHairband, 2, "dressup_cap_2.png", "Flower_Sound.mp3", {{374, 847}}, false},
        {d::kShoes, 11, "dressup_shoes_11.png", "Shoes_Sound.mp3", {{405, 81}}, true},
        {d::kBottom, 4, "dressup_bottom_4.png", "Flower_Sound.mp3", {{233.746399f, 695.199158f}}, false},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.image);
        openCategory(p.c);
        // Counted before choose(), which already makes one pick. The tap below makes a second, so
        // the total must grow by twice the row's sparkles: 2 for most rows, 4 for earrings.
        const std::size_t before = particles().size();
        choose(p.c, p.item);
        // Items sit three to a page, counted from 0: item 14 gives (14 - 1) / 3 = 4, the fifth
        // page. The next tap needs the thumbnail in a slot, so a wrong page stops the test here.
        ASSERT_EQ(scene->thumbPanel().page(), (p.item - 1) / 3);
        trace.clear();
        tapNode(scene->thumbPanel().thumbnail(p.c, p.item));  // once more, to see one pick alone
        Sprite* layer = scene->itemLayer(p.c);
        EXPECT_EQ(layer->getFileName(), p.image);
        EXPECT_TRUE(layer->isVisible());
        auto plays = trace.matching("sound play");
        // Must stop on failure, because both entries are indexed next. The item's own sound comes
        // first and the praise second.
        ASSERT_EQ(plays.size(), 2u);
        // rfind with start 0 returns 0 only when the line begins with the text, so anything the
        // trace adds after the file name is ignored.
        EXPECT_EQ(plays[0].rfind(std::string("sound play ") + p.sound, 0), 0u);
        const bool praise = plays[1].rfind("sound play Vocal_S_", 0) == 0 || plays[1].rfind("sound play Velly", 0) == 0;
        EXPECT_TRUE(praise) << plays[1];
        auto now = particles();
        ASSERT_EQ(now.size(), before + 2 * p.sparkles.size());  // each pick leaves its own
        for (std::size_t k = 0; k < p.sparkles.size(); ++k) {
            // The newest systems are at the end of the list. With earrings and 9 systems in all, k
            // = 0 reads index 7 and k = 1 reads index 8, which are the second pick's pair.
            ParticleSystem* s = now[now.size() - p.sparkles.size() + k];
            EXPECT_EQ(s->getPosition(), at(p.sparkles[k]));
            EXPECT_EQ(s->getLocalZOrder(), 100);
            EXPECT_EQ(s->getScaleX(), 1.0f);  // uniform sy
            EXPECT_EQ(s->getScaleY(), 1.0f);
        }
        if (p.tinted) {
            EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), 0.2f);
            // The cast stays inside this branch because it relies on the layer being a
            // SpriteWithHue, which holds for the tinted categories.
            EXPECT_FLOAT_EQ(static_cast<SpriteWithHue*>(layer)->getHue(), 0.2f);
        }
        // A pick leaves the panel as it was.
        EXPECT_EQ(scene->openCategory(), p.c);
    }
    // The earlier picks stay on her.
    EXPECT_EQ(scene->itemLayer(d::kHairstyles)->getFileName(), "dressup_hair_14.png");
    EXPECT_FLOAT_EQ(HairFlagcolor, 0.2f);
    EXPECT_FLOAT_EQ(ShoeFlagColor, 0.2f);
    EXPECT_EQ(trace.count("store set"), 0);
}

TEST_F(DressUpChoiceTest, SliderTintsTheOpenPartAndEachPartKeepsItsOwnHue) {
    open();
    // Ties a category to its slider target number and to the global that remembers its hue. Rows
    // are in target order, so kept[k] belongs to target k + 1.
    struct Part {
        int c, target;
        float* stored;
    } parts[] = {{d::kHairstyles, 1, &HairFlagcolor},
                 {d::kDress, 2, &DressFlagcolor},
                 {d::kFlowers, 3, &nathdiColorFlag},
                 {d::kShoes, 4, &ShoeFlagColor}};
    std::vector<float> kept;
    for (const Part& p : parts) {
        SCOPED_TRACE(p.target);
        // Made anew for each part and before the category opens, so the logged value must come
        // from this opening and not from an earlier one.
        LogCapture logs;
        openCategory(p.c);
        // First opening: the stored 0, below the finger's range; untinted.
        EXPECT_EQ(scene->hueTarget(), p.target);
        EXPECT_EQ(scene->hueSlider()->getPosition(), at(640, 512));
        EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), 0);
        EXPECT_EQ(scene->hueLayer(p.target)->getHue(), 0);
        EXPECT_TRUE(logs.contains("Slide Method Value St =====  0.000000"));
        // The end point differs for each part: 0.35, 0.5, 0.65 and 0.8 for targets 1 to 4.
        // Distinct hues let the later checks notice if two parts were mixed up.
        dragSlider(0.5f, 0.2f + 0.15f * float(p.target));
        const float v = scene->hueSlider()->getValue();
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 6.5f);
        // The slider, the sprite and the stored global must agree after a drag, since reopening a
        // part restores its value later.
        EXPECT_FLOAT_EQ(scene->hueLayer(p.target)->getHue(), v);
        EXPECT_FLOAT_EQ(*p.stored, v);
        kept.push_back(v);
    }
    // The finger stops at 6.5; code may set up to 6.8.
    dragSlider(0.5f, 1.2f);
    EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), 6.5f);
    // Shoes were opened last and are still the slider's target, so the drag past the end replaced
    // their hue, at index 3.
    kept[3] = 6.5f;
    // Reopening gives each part its own hue back; an untinted category
    // parks the slider and leaves every tint alone.
    for (int k : {0, 2}) {
        openCategory(parts[k].c);
        EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), kept[std::size_t(k)]);
    }
    openCategory(d::kEarrings);
    EXPECT_EQ(scene->hueSlider()->getPosition(), at(50000, 50000));
    EXPECT_EQ(scene->hueTarget(), 3);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(scene->hueLayer(parts[k].target)->getHue(), kept[k]);
        EXPECT_FLOAT_EQ(*parts[k].stored, kept[k]);
    }
    // The make-up's tints are not the slider's to change.
    for (float g : {hatFlagColor, TiaraFlagColor, DrawmaskGlagColor, bracelateColorFlag}) EXPECT_EQ(g, 0);
    // A pick starts the new item at 0.2, whatever the old one had.
    choose(d::kFlowers, 5);
    EXPECT_FLOAT_EQ(nathdiColorFlag, 0.2f);
    EXPECT_FLOAT_EQ(scene->hueLayer(3)->getHue(), 0.2f);
    // Dress keeps the hue from its own drag, which shows that the flowers' new pick reset only the
    // flowers.
    openCategory(d::kDress);
    EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), kept[1]);
}

// No item is picked in this test, so the one particle system counted at the end is not a pick's
// sparkle, and the tap must not add to it.
TEST_F(DressUpChoiceTest, TouchOnEmptySpaceOnlyLogsItsEnd) {
    open();
    seconds(0.5);
    trace.clear();
    LogCapture logs;
    tap(300, 950);
    EXPECT_TRUE(logs.contains("X==>300.000000,Y==950.000000"));
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_EQ(scene->openCategory(), 0);
    EXPECT_EQ(particles().size(), 1u);
}

}  // namespace
