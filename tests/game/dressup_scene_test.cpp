// The dress-up scene headless: the face built from the make-up's choices or
// from the globals' first values, the item layers and controls at build,
// the blink, and the chrome with this scene's values.
#include <gtest/gtest.h>

#include <algorithm>

#include "dressup_scene_fixture.h"
#include "engine/audio/Audio.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"

using namespace engine;
using namespace dressup_test;

namespace {

using DressUpBuildTest = DressUpSceneTest;
using F = DressUpScene::Face;

// Filled by position in the tests, so the order of the fields is part of the contract: nine item
// numbers first, then four hues. An empty list gives zeros throughout.
struct MakeUp {
    int hair, eyes, shadow, eyelash, eyebrow, blush, lips, earrings, necklace;
    float eyesHue, shadowHue, blushHue, lipsHue;
};

// Writes straight into the globals that the make-up level hands over. The scene picks its images
// and tints from them while it is being built, so this has to run before open(); a later call
// would not change sprites that already stand there.
void setMakeUp(const MakeUp& m) {
    BRIDGE_HAIR = m.hair;
    BRIDGE_EYES = m.eyes;
    BRIDGE_EYESHADOW = m.shadow;
    BRIDGE_EYELASH = m.eyelash;
    BRIDGE_EYEBROW = m.eyebrow;
    BRIDGE_BLUZER = m.blush;
    BRIDGE_LIPS = m.lips;
    BRIDGE_EARINGS = m.earrings;
    BRIDGE_NECKLACE = m.necklace;
    // The four tints travel in globals whose names do not match the face: the eyes use
    // hatFlagColor, the eye shadow TiaraFlagColor, the blush DrawmaskGlagColor and the lips
    // bracelateColorFlag.
    hatFlagColor = m.eyesHue;
    TiaraFlagColor = m.shadowHue;
    DrawmaskGlagColor = m.blushHue;
    bracelateColorFlag = m.lipsHue;
}

// Builds the scene twice, once after a make-up and once from reset globals, and compares each face
// layer with a table row. The played case uses a different number in each field, 4 to 12 for the
// items and 1.5 to 4.5 for the hues, so two globals swapped in the scene would show as a wrong
// image or tint.
TEST_F(DressUpBuildTest, FaceComesFromTheMakeUpOrFromTheFirstValues) {
    struct Case {
        const char* name;
        bool played;  // level 9 played in this process
        MakeUp makeUp;
        struct Layer {
            F face;
            const char* image;
            float hue;  // -1: a plain sprite
            bool shown;
        } face[10];
        const char *hair, *earrings, *necklace;
        // Earrings and necklace share one flag, because they are either both chosen or both left
        // out in these cases. The layers still carry an image when hidden, which is why the file
        // names are checked in both.
        bool jewels;
    } cases[] = {
        {"level 9 played",
         true,
         {4, 5, 6, 7, 8, 9, 10, 11, 12, 1.5f, 2.5f, 3.5f, 4.5f},
         {{F::kBlush, "dressup_blush_9.png", 3.5f, true},
          {F::kEyeShadow, "dressup_eye_shadow_6.png", 2.5f, true},
          {F::kEyeWhite, "DU_white_eyes.png", -1, true},
          {F::kEyes, "dressup_eye_5.png", 1.5f, true},
          {F::kLiner, "DU_liner.png", -1, true},
          {F::kEyelash, "dressup_eyelash_7.png", -1, true},
          {F::kClosedEyelash, "dressup_close_eyelash_7.png", -1, false},
          {F::kEyebrow, "dressup_eyebrow_8.png", -1, true},
          {F::kClosedLids, "dressup_close_1.png", -1, false},
          {F::kLips, "dressup_lips_10.png", 4.5f, true}},
         "dressup_hair_4.png",
         "dressup_erring_11.png",
         "dressup_necklace_12.png",
         true},
        // After a relaunch: the globals' first values, no eye shadow tint
        // applied (0 keeps the colours), no earrings or necklace shown.
        {"level 9 not played",
         false,
         {},
         {{F::kBlush, "dressup_blush_2.png", 0, true},
          {F::kEyeShadow, "dressup_eye_shadow_1.png", 0, true},
          {F::kEyeWhite, "DU_white_eyes.png", -1, true},
          {F::kEyes, "dressup_eye_1.png", 0, true},
          {F::kLiner, "DU_liner.png", -1, true},
          {F::kEyelash, "dressup_eyelash_1.png", -1, true},
          {F::kClosedEyelash, "dressup_close_eyelash_1.png", -1, false},
          {F::kEyebrow, "dressup_eyebrow_1.png", -1, true},
          {F::kClosedLids, "dressup_close_1.png", -1, false},
          {F::kLips, "dressup_lips_1.png", 0, true}},
         "dressup_hair_1.png",
         "dressup_erring_1.png",
         "dressup_necklace_1.png",
         false},
    };
    // Indexed by the Face value, not by the row in the case table, so an entry must move if the
    // enum is reordered. The x values are design units: at() scales them by the screen ratio, so
    // 434 becomes 325.5 in the 576-wide window, while y is kept.
    const Vec2 placeOf[10] = {{434, 512}, {367, 849}, {434, 512}, {367, 849}, {434, 512},
                              {367, 849}, {367, 849}, {434, 512}, {434, 512}, {369, 754}};
    // Also indexed by the Face value. The two layers at 1 are the blush and the eye shadow, which
    // lie under the eye white until a blink lifts the shadow.
    const int zOf[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the scene of the previous case goes first, then the globals return to
        // their first values, and then the make-up is written. With the reset after setMakeUp the
        // played case would lose its choices.
        director().reset();
        resetGameState();
        if (c.played) setMakeUp(c.makeUp);
        // An earlier dress-up's tints do not carry over.
        HairFlagcolor = DressFlagcolor = nathdiColorFlag = ShoeFlagColor = 5.0f;
        open();
        for (const auto& l : c.face) {
            SCOPED_TRACE(l.image);
            Sprite* s = scene->faceLayer(l.face);
            EXPECT_EQ(s->getFileName(), l.image);
            EXPECT_EQ(s->getPosition(), at(placeOf[l.face]));
            EXPECT_EQ(s->getLocalZOrder(), zOf[l.face]);
            EXPECT_EQ(s->getScaleX(), sx());
            EXPECT_EQ(s->isVisible(), l.shown);
            auto* hue = dynamic_cast<SpriteWithHue*>(s);
            // The sign of the expected hue also tells the sprite's class. A row with 0 still
            // demands a SpriteWithHue that is merely untinted, while -1 demands that the cast
            // fails.
            EXPECT_EQ(hue != nullptr, l.hue >= 0);
            if (hue) {
                EXPECT_FLOAT_EQ(hue->getHue(), l.hue);
            }
        }
        EXPECT_EQ(scene->itemLayer(d::kHairstyles)->getFileName(), c.hair);
        EXPECT_EQ(scene->hueLayer(1)->getHue(), 0);  // the hair starts untinted
        EXPECT_EQ(scene->itemLayer(d::kEarrings)->getFileName(), c.earrings);
        EXPECT_EQ(scene->itemLayer(d::kNecklace)->getFileName(), c.necklace);
        EXPECT_EQ(scene->itemLayer(d::kEarrings)->isVisible(), c.jewels);
        EXPECT_EQ(scene->itemLayer(d::kNecklace)->isVisible(), c.jewels);
        for (float g : {HairFlagcolor, DressFlagcolor, nathdiColorFlag, ShoeFlagColor}) EXPECT_EQ(g, 0);
        // The scene only reads the make-up's globals.
        EXPECT_EQ(BRIDGE_LIPS, c.played ? 10 : 1);
        // Works for both cases without a branch: the unplayed one has an empty make-up whose hue
        // is 0, which is also the value the global has after the reset.
        EXPECT_FLOAT_EQ(bracelateColorFlag, c.makeUp.lipsHue);
    }
}

// Item number 0 stands for no eye shadow. The blink changes that layer's z order, and this checks
// that lifting it does not make a hidden layer visible. At 1.05 s the eyes are inside their closed
// span, which runs from 1.0 to 1.2 s.
TEST_F(DressUpBuildTest, EyeShadowChosenAsNoneStaysHiddenThroughTheBlink) {
    setMakeUp({1, 1, 0, 1, 1, 2, 1, 0, 0, 0, 0, 0, 0});
    open();
    Sprite* shadow = scene->faceLayer(F::kEyeShadow);
    EXPECT_FALSE(shadow->isVisible());
    seconds(1.05);
    // Stops here if the eyes are open, since the hidden shadow would then say nothing about the
    // blink.
    ASSERT_TRUE(scene->eyesClosed());
    EXPECT_EQ(shadow->getLocalZOrder(), 2);
    EXPECT_FALSE(shadow->isVisible());
}

// Checks the scene as built, before any tap: the outfit layers, the draw order, the tint slider,
// the buttons and the thumbnails. The globals hold their first values, so the dress and the hair
// are the two item layers that show.
TEST_F(DressUpBuildTest, ItemLayersControlsAndThumbnailsStandWhereTheBuildPutsThem) {
    // Must exist before open(), because the check further down is that the build itself logs no
    // slider callback.
    LogCapture logs;
    open();
    struct Item {
        int c;
        const char* image;
        int z;
        Vec2 at;
        bool hue, shown;
    } items[] = {
        {d::kShoes, "dressup_shoes_1.png", 4, {434, 512}, true, false},
        {d::kBottom, "dressup_bottom_1.png", 3, {434, 512}, true, false},
        {d::kDress, "dressup_dress_1.png", 4, {434, 512}, true, true},
        {d::kNecklace, "dressup_necklace_1.png", 4, {369, 754}, false, false},
        {d::kFlowers, "dressup_bag_1.png", 4, {434, 512}, true, false},
        {d::kHairstyles, "dressup_hair_1.png", 4, {434, 512}, true, true},
        {d::kEarrings, "dressup_erring_1.png", 6, {369, 754}, false, false},
        {d::kHairband, "dressup_cap_1.png", 7, {434, 512}, true, false},
    };
    const auto& kids = scene->getChildren();
    // Position in the child list stands for draw order among equal z values, with later children
    // in front. The list is held by reference, so each call sees the current order. A node that is
    // not a child gives the list's size, not an error.
    auto index = [&](const Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    for (const Item& i : items) {
        SCOPED_TRACE(i.image);
        Sprite* s = scene->itemLayer(i.c);
        EXPECT_EQ(s->getFileName(), i.image);
        EXPECT_EQ(s->getLocalZOrder(), i.z);
        EXPECT_EQ(s->getPosition(), at(i.at));
        EXPECT_EQ(dynamic_cast<SpriteWithHue*>(s) != nullptr, i.hue);
        EXPECT_EQ(s->isVisible(), i.shown);
    }
    // At z 4, front to back: hair, bag, necklace, dress, shoes.
    const int front[] = {d::kShoes, d::kDress, d::kNecklace, d::kFlowers, d::kHairstyles};
    // Comparing neighbours is enough to fix the whole order. Bottom, earrings and hairband are
    // left out because their z values of 3, 6 and 7 already place them.
    for (int k = 1; k < 5; ++k) EXPECT_LT(index(scene->itemLayer(front[k - 1])), index(scene->itemLayer(front[k])));
    EXPECT_EQ(scene->background()->getFileName(), "dressup_bg_1.png");
    EXPECT_EQ(scene->background()->getPosition(), at(384, 512));
    Sprite* body = findSprite(scene, "dressup_character_1.png");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition(), at(368, 497));
    EXPECT_EQ(body->getLocalZOrder(), 1);
    ASSERT_EQ(particles().size(), 1u);  // the background bubbles, in front of the background
    EXPECT_EQ(particles()[0]->getPosition(), at(384, 512));
    EXPECT_EQ(index(particles()[0]), index(scene->background()) + 1);

    Slider* slider = scene->hueSlider();
    // Controls not in use are parked far outside the window rather than hidden. Here x 50000
    // becomes 37500 after scaling.
    EXPECT_EQ(slider->getPosition(), at(50000, 50000));
    EXPECT_EQ(slider->getRotation(), 90);
    EXPECT_EQ(slider->getScaleX(), 1.0f);  // sy along its own x, sx along its own y
    EXPECT_EQ(slider->getScaleY(), sx());
    EXPECT_EQ(slider->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(slider->getLocalZOrder(), 40);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);
    EXPECT_FALSE(logs.contains("Slide Method Value St"));  // building calls nothing
    EXPECT_EQ(scene->hueTarget(), 0);

    struct Control {
        const Sprite* node;
        const char* image;
        Vec2 at;
        // The two arrows at 100 are the up arrows of the category pages and of the panel, dimmed
        // because both start on their first page.
        int opacity;
    } controls[] = {
        {scene->pageUpArrow(), "Up_Arrow.png", {60, 850}, 100},
        {scene->pageDownArrow(), "Down_Arrow.png", {60, 190}, 255},
        {scene->categoryButton(d::kHairstyles), "dressup_hairstyles_btn.png", {65, 750}, 255},
        {scene->categoryButton(d::kDress), "dressup_dress_btn.png", {65, 600}, 255},
        {scene->categoryButton(d::kNecklace), "dressup_necklace_btn.png", {65, 450}, 255},
        {scene->categoryButton(d::kEarrings), "dressup_earrings_btn.png", {65, 300}, 255},
        {scene->categoryButton(d::kHairband), "dressup_hairband_btn.png", {-68, 750}, 255},
        {scene->categoryButton(d::kBottom), "dressup_bottom_btn.png", {-68, 600}, 255},
        {scene->categoryButton(d::kFlowers), "dressup_flowers_btn.png", {-68, 450}, 255},
        {scene->categoryButton(d::kShoes), "dressup_shoes_btn.png", {-68, 300}, 255},
        {scene->cameraButton(), "camera.png", {50000, 50000}, 255},
        {scene->shareButton(), "share.png", {50000, 50000}, 255},
        {scene->doneButton(), "right.png", {700, 60}, 255},
        {scene->backgroundButton(), "BG_BTN.png", {50000, 50000}, 255},
        {scene->homeButton(), "next.png", {50000, 50000}, 255},
        {scene->thumbPanel().panel(), "dressup_side_pnl.png", {1200, 531.883484f}, 255},
        {scene->thumbPanel().upArrow(), "Up_Arrow.png", {1200, 808}, 100},
        {scene->thumbPanel().downArrow(), "Down_Arrow.png", {1200, 255}, 255},
    };
    // Also covers what is out of view at build: the second page's category buttons wait left of
    // the window at x -68, and the panel with its arrows waits to the right at x 1200, which is
    // 900 in a 576-wide window. The panel sits one z step below its arrows so that they draw over
    // it.
    for (const Control& c : controls) {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(c.node->getFileName(), c.image);
        EXPECT_EQ(c.node->getPosition(), at(c.at));
        EXPECT_EQ(c.node->getOpacity(), c.opacity);
        EXPECT_EQ(c.node->getLocalZOrder(), c.node == scene->thumbPanel().panel() ? 9 : 10);
    }
    EXPECT_EQ(scene->homeButton()->getNumberOfRunningActions(), 0);  // it does not pulse
    int thumbs = 0;
    for (int c : d::kOrder)
        for (int i = 1; i <= 15; ++i) {
            Sprite* t = scene->thumbPanel().thumbnail(c, i);
            ASSERT_NE(t, nullptr);
            // Adds 1 for each thumbnail that is parked, so one total covers the grid: 8 categories
            // of 15 items make 120.
            thumbs += t->getPosition() == at(500000, 500000);
        }
    EXPECT_EQ(thumbs, 120);
    // Image names do not follow the category names: flowers use the bag files, and the hair
    // thumbnails carry the make-up's prefix.
    EXPECT_EQ(scene->thumbPanel().thumbnail(d::kFlowers, 9)->getFileName(), "dressup_bag_thumb_9.png");
    EXPECT_EQ(scene->thumbPanel().thumbnail(d::kHairstyles, 15)->getFileName(), "makeup_hair_thumb_15.png");
    EXPECT_EQ(trace.count("store set"), 0);
}

// Samples the blink just before and after its edges: open at 0.95 s, shut at 1.05 s, open again at
// 1.25 s. The eye shadow moves to z 2 while the lids are shut and back to z 1 afterwards, and both
// the z value and the place in the child list are checked.
TEST_F(DressUpBuildTest, BlinkClosesAfterOneSecondForAFifthAndLiftsTheEyeShadow) {
    open();
    const auto& kids = scene->getChildren();
    auto index = [&](const Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    Sprite* shadow = scene->faceLayer(F::kEyeShadow);
    auto closed = [&] {
        return !scene->faceLayer(F::kEyelash)->isVisible() && scene->faceLayer(F::kClosedEyelash)->isVisible() &&
               scene->faceLayer(F::kClosedLids)->isVisible();
    };
    seconds(0.95);
    EXPECT_FALSE(closed());
    EXPECT_LT(index(shadow), index(scene->faceLayer(F::kEyeWhite)));
    seconds(0.1);
    ASSERT_TRUE(closed());
    // Over the closed lids, in front of every other z-2 face layer.
    EXPECT_EQ(shadow->getLocalZOrder(), 2);
    EXPECT_GT(index(shadow), index(scene->faceLayer(F::kClosedLids)));
    EXPECT_GT(index(shadow), index(scene->faceLayer(F::kLips)));
    EXPECT_TRUE(scene->faceLayer(F::kEyes)->isVisible());  // only the lashes and lids change
    seconds(0.2);
    EXPECT_FALSE(closed());
    EXPECT_FALSE(scene->faceLayer(F::kClosedLids)->isVisible());
    EXPECT_EQ(shadow->getLocalZOrder(), 1);
    EXPECT_GT(index(shadow), index(scene->faceLayer(F::kBlush)));  // the last of z 1
    EXPECT_LT(index(shadow), index(scene->faceLayer(F::kEyeWhite)));
    // Open 3.0 s, then shut again; in photo mode too.
    enterPhotoMode();
    // The eyes reopened at 1.2 s, so the next blink is due at 4.2 s. Photo mode took 0.5 s from
    // 1.25 s, this wait ends at 4.15 s with the eyes still open, and the next 0.15 s reaches 4.3
    // s, inside the closed span.
    seconds(2.4);
    EXPECT_FALSE(closed());
    seconds(0.15);
    EXPECT_TRUE(closed());
}

// ---------------------------------------------------------------- chrome

using DressUpChromeTest = DressUpSceneTest;

TEST_F(DressUpChromeTest, MenuRowBelowTheCentreWithClickSoundsAndSettingsOnTop) {
    open();
    const Vec2 centre{288, 512};
    const float xs[4] = {-310, -200, -90, 20};
    // Item positions are relative to the menu's centre, while taps need window points. Item 0 is
    // at 288 - 310 * 0.75 = 55.5 and 512 - 450 = 62.
    auto itemAt = [&](int i) { return centre + at(xs[i], -450); };
    // Built in the open row, folded onto the settings item in 0.5 s.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scene->menuItem(i)->getPosition(), at(xs[i], -450)) << i;
    seconds(0.5);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(scene->menuItem(i)->getPosition(), scene->menuItem(0)->getPosition());
    // Folded, the settings item lies on top of the other three.
    const auto& items = scene->menuItem(0)->getParent()->getChildren();
    // The last child is drawn in front, so the settings item covers the others while they share
    // its position.
    EXPECT_EQ(items.back(), scene->menuItem(0));
    EXPECT_EQ(items.front(), scene->menuItem(3));
    EXPECT_EQ(scene->menuItem(0)->getParent()->getLocalZOrder(), 1000);

    LogCapture logs;
    // Cleared before the tap so that the count belongs to this tap alone; the same is done before
    // the sound item is tapped.
    trace.clear();
    tap(itemAt(0).x, itemAt(0).y);
    EXPECT_TRUE(logs.contains("tag=1"));
    EXPECT_EQ(trace.count("sound play Click_2.mp3"), 1);
    seconds(0.5);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(scene->menuItem(i)->getPosition(), at(xs[i], -450)) << i;
    // The sound item plays the click as it turns sound off.
    trace.clear();
    tap(itemAt(2).x, itemAt(2).y);
    EXPECT_EQ(trace.count("sound play Click_2.mp3"), 1);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(scene->menuItem(2)->getNormalImage()->getFileName(), "music_off.png");
    // A tap on a category button with the menu open closes it and opens the category.
    tapNode(scene->categoryButton(d::kDress));
    EXPECT_TRUE(scene->menuClosed());
    EXPECT_EQ(scene->openCategory(), d::kDress);
}

// MUSIC is set before open() because the build reads it to choose the icon, pause the music and
// mute the effects. The taps that follow, and the back key later, must then leave no sound in the
// trace.
TEST_F(DressUpChromeTest, SoundOffAtBuildAndTheBackKeyAtAnyTime) {
    MUSIC = 0;
    open();
    EXPECT_EQ(scene->menuItem(2)->getNormalImage()->getFileName(), "music_off.png");
    EXPECT_EQ(trace.count("music pause"), 1);
    EXPECT_EQ(audio().effectsVolume(), 0.0f);
    choose(d::kShoes, 1);
    enterPhotoMode();
    tapNode(scene->backgroundButton());
    EXPECT_EQ(trace.count("sound play"), 0);
    // During the menu's first slide and in photo mode alike.
    for (bool photo : {false, true}) {
        SCOPED_TRACE(photo);
        director().reset();
        open();
        // Without photo mode the key arrives right after the build, while the menu's 0.5 s fold is
        // still running. Both rounds must end on the level map once the change of scene has
        // settled.
        if (photo) enterPhotoMode();
        trace.clear();
        backKey();
        EXPECT_EQ(trace.count("sound play"), 0);
        seconds(0.5);
        settle();
        EXPECT_NE(layer<Level_Screen>(), nullptr);
    }
}

// Changes hair, tint, shoes and background, then restarts from the menu. Hair goes from 5 back to
// the make-up's 3, and what was chosen in this scene is dropped.
TEST_F(DressUpChromeTest, RestartStartsAgainFromTheMakeUpAndAnUntintedOutfit) {
    setMakeUp({3, 1, 1, 1, 1, 2, 1, 0, 0, 0, 0, 0, 0});
    open();
    // Item 5 is on panel page (5 - 1) / 3 = 1, so choose() taps the panel's down arrow once before
    // the thumbnail. The hair category stays open, which makes it the target of the drag that
    // follows.
    choose(d::kHairstyles, 5);
    dragSlider(0.5f, 0.8f);
    choose(d::kShoes, 2);
    enterPhotoMode();
    tapNode(scene->backgroundButton());
    // Proves that the drag did tint the hair; otherwise the zero checks after the restart would
    // pass without testing a reset.
    ASSERT_NE(HairFlagcolor, 0);
    // Opens the folded menu first. The restart item lies under the settings item until the 0.5 s
    // slide has finished, so a tap on it before then would land on settings.
    tapNode(scene->menuItem(0));
    seconds(0.5);
    tapNode(scene->menuItem(3));
    seconds(0.5);
    settle();
    DressUpScene* again = layer<DressUpScene>();
    ASSERT_NE(again, nullptr);
    // A different pointer shows that a new scene was built and the old one was not merely reused.
    ASSERT_NE(again, scene);
    scene = again;  // the old copy is gone
    EXPECT_EQ(again->itemLayer(d::kHairstyles)->getFileName(), "dressup_hair_3.png");
    EXPECT_EQ(again->itemLayer(d::kDress)->getFileName(), "dressup_dress_1.png");
    EXPECT_FALSE(again->itemLayer(d::kShoes)->isVisible());
    EXPECT_EQ(again->hueLayer(1)->getHue(), 0);
    EXPECT_EQ(again->background()->getFileName(), "dressup_bg_1.png");
    EXPECT_EQ(again->doneButton()->getPosition(), at(700, 60));
    for (float g : {HairFlagcolor, DressFlagcolor, nathdiColorFlag, ShoeFlagColor}) EXPECT_EQ(g, 0);
    EXPECT_EQ(trace.count("store set"), 0);
}

}  // namespace
