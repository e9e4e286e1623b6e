// The make-up scene headless: its build and blink, categories opening with
// their remembered tints, the slider, the desk pages and their input pause,
// the thumbnail panel, item choices with their feedback, completion, and
// what a restart or a new visit starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "engine/base/KeyValueStore.h"
#include "engine/driver/NodeDump.h"
#include "engine/render/RenderTexture.h"
#include "engine/render_test_helpers.h"
#include "makeup_scene_fixture.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"

using namespace engine;
using namespace makeup_test;

namespace {

using MakeUpBuildTest = MakeUpSceneTest;

// Plays the make-up scene with taps and passing time, then reads the result from its nodes, the
// item and tint globals, the sound and store trace and the saved keys. open() has to come before
// the fixture's other helpers, since they work through the scene pointer it sets; choose() then
// goes from desk page to category button to panel page to thumbnail. The blink runs by itself
// meanwhile, so steps that touch the eyelashes wait for open eyes. The tint tests follow one angle
// from the slider to the sprite and its global, and the choice tests follow five finished
// categories to the unlocked level and the map.
TEST_F(MakeUpBuildTest, FaceStartsFromItsDefaultsAndTheTintsFromZero) {
    // An earlier visit's choices stay in the item globals; its tints do not.
    BRIDGE_LIPS = 7;
    // Set to 3 before the scene is built, so the zeros found afterwards show that the build itself
    // clears them.
    hatFlagColor = TiaraFlagColor = DrawmaskGlagColor = bracelateColorFlag = 3.0f;
    open();
    // The defaults are item 1 for the parts listed here except the eyelash, which starts with
    // image 5. The lips row expects image 1 although BRIDGE_LIPS is 7, so the build does not take
    // the face from the item globals.
    struct Row {
        int c;
        const char* image;
        Vec2 at;
        int z;
        bool visible;
        bool hue;
    } rows[] = {
        {C::kHair, "makeup_hair_1.png", {384, 512}, 9, true, false},
        {C::kEyes, "makeup_eyes_1.png", {383, 618}, 5, true, true},
        {C::kEyeShadow, "makeup_eye_shadow_1.png", {383, 618}, 1, false, true},
        {C::kEyelash, "makeup_eyelash_5.png", {383, 618}, 5, true, false},
        {C::kEyebrow, "makeup_eyebrow_1.png", {384, 512}, 9, true, false},
        {C::kBlush, "makeup_blush_1.png", {384, 512}, 2, false, true},
        {C::kLips, "makeup_lips_1.png", {384, 350}, 9, true, true},
        {C::kEarrings, "makeup_erring_1.png", {384, 350}, 9, false, false},
        {C::kNecklace, "makeup_necklace_1.png", {384, 350}, 9, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        Sprite* s = scene->faceLayer(r.c);
        EXPECT_EQ(s->getFileName(), r.image);
        EXPECT_EQ(s->getPosition(), at(r.at.x, r.at.y));
        EXPECT_EQ(s->getLocalZOrder(), r.z);
        EXPECT_EQ(s->isVisible(), r.visible);
        // The cast serves as a type test: the four hue rows must be SpriteWithHue and the other
        // five must not be.
        EXPECT_EQ(dynamic_cast<SpriteWithHue*>(s) != nullptr, r.hue);
        if (r.hue) {
            EXPECT_EQ(static_cast<SpriteWithHue*>(s)->getHue(), 0);
        }
    }
    EXPECT_FALSE(scene->closedEyes()->isVisible());
    EXPECT_EQ(scene->closedEyelash()->getFileName(), "makeup_close_eyelash_5.png");
    EXPECT_EQ(findSprite(scene, "Spa_Body_1.png")->getAnchorPoint(), Vec2(0.5f, 0));
    for (float g : {hatFlagColor, TiaraFlagColor, DrawmaskGlagColor, bracelateColorFlag}) EXPECT_EQ(g, 0);
    EXPECT_EQ(BRIDGE_LIPS, 7);

    Slider* slider = scene->hueSlider();
    EXPECT_EQ(slider->getPosition(), at(5000, 5000));
    EXPECT_EQ(slider->getLocalZOrder(), 40);
    // The slider starts at 0.2 while the sprites above still have hue 0: with target 0 its value
    // reaches no part.
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);
    EXPECT_EQ(scene->hueTarget(), 0);
    // Parked far outside the screen until the fifth completing category brings it to (600, 850).
    EXPECT_EQ(scene->nextButton()->getPosition(), at(5000000, 5000000));
    EXPECT_EQ(scene->nextButton()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(scene->prevArrow()->getOpacity(), 50);
    EXPECT_EQ(scene->nextArrow()->getOpacity(), 255);
    EXPECT_EQ(scene->categoryButton(C::kHair)->getPosition(), at(220, 80));
    EXPECT_EQ(scene->categoryButton(C::kEyebrow)->getPosition(), at(1200, 100));
    EXPECT_EQ(scene->thumbPanel().panel()->getPosition(), at(1200, 531.883484f));
    EXPECT_EQ(scene->thumbPanel().thumbnail(C::kEyeShadow, 4)->getFileName(), "makeup_eyeshadow_thumb_4.png");
}

TEST_F(MakeUpBuildTest, OpeningSoundAfterOneSecondUnlessSoundIsOff) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        // The scene of the previous round goes first, and MUSIC is set before the new one is
        // built, so the setting holds from its first frame.
        director().reset();
        MUSIC = music;
        open();
        trace.clear();
        // 0.95 s and then 0.1 s more put the two checks on either side of the one-second mark. The
        // expected count is the setting itself, 1 or 0.
        seconds(0.95);
        EXPECT_EQ(trace.count("sound play makeup_sound.mp3"), 0);
        seconds(0.1);
        EXPECT_EQ(trace.count("sound play makeup_sound.mp3"), music);
    }
}

TEST_F(MakeUpBuildTest, MenuSoundsAndTheLoggedMenuState) {
    open();
    seconds(0.6);
    LogCapture logs;
    trace.clear();
    tapNode(scene->menuItem(0));
    // The same button toggles the menu: the first tap logs tag 1 for open, the second logs tag 0
    // for closed.
    EXPECT_TRUE(logs.contains("tag=1"));
    seconds(0.6);
    tapNode(scene->menuItem(0));
    EXPECT_TRUE(logs.contains("tag=0"));
    EXPECT_EQ(trace.count("sound play Button.mp3"), 2);
    seconds(0.6);
    // Opened a third time so that the home item can be tapped. This tap is the third Button.mp3;
    // home plays Tap_Sound.mp3 instead, so the count stays at 3.
    tapNode(scene->menuItem(0));
    seconds(0.6);
    tapNode(scene->menuItem(1));  // home
    EXPECT_EQ(trace.count("sound play Button.mp3"), 3);
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 1);
}

TEST_F(MakeUpBuildTest, BlinkShutsTheEyesAndLiftsTheEyeShadowOverTheLids) {
    open();
    choose(C::kEyeShadow, 1);  // shown, so its place in the drawing order matters
    const auto& kids = scene->getChildren();
    // A node's place in the child list decides what is drawn later, and so on top, among nodes of
    // equal z order.
    auto index = [&](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    Sprite* eyebrow = scene->faceLayer(C::kEyebrow);
    Sprite* shadow = scene->faceLayer(C::kEyeShadow);
    const float browY = eyebrow->getPositionY();
    const std::vector<Sprite*> openParts = {scene->faceLayer(C::kEyes), scene->whiteEyes(), scene->eyeliner(),
                                            scene->faceLayer(C::kEyelash)};
    // Within 3.3 s of any moment the eyes close once, for 0.3 s.
    int guard = 0;
    while (!scene->eyesClosed() && ++guard < 400) frames(1);
    // The guard ends the wait after 400 frames, so a scene that does not blink fails here instead
    // of hanging the test.
    ASSERT_TRUE(scene->eyesClosed());
    EXPECT_FLOAT_EQ(eyebrow->getPositionY(), browY - 1);
    // Raised from 1 to 2, the eye shadow is level with the blush, so z order alone does not settle
    // which is on top. The index checks below make sure that it comes after both the lids and the
    // blush.
    EXPECT_EQ(shadow->getLocalZOrder(), 2);
    EXPECT_GT(index(shadow), index(scene->closedEyes()));
    EXPECT_GT(index(shadow), index(scene->faceLayer(C::kBlush)));
    for (Sprite* s : openParts) EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(scene->closedEyes()->isVisible());
    EXPECT_TRUE(scene->closedEyelash()->isVisible());
    EXPECT_TRUE(shadow->isVisible());

    // An eyelash chosen with the lids shut is ignored; a moment later it works.
    openCategory(C::kEyelash);
    while (!scene->eyesClosed()) frames(1);
    trace.clear();
    tapNode(scene->thumbPanel().thumbnail(C::kEyelash, 2));
    EXPECT_EQ(scene->faceLayer(C::kEyelash)->getFileName(), "makeup_eyelash_5.png");
    // The global still holds 1 although the face shows eyelash 5: the two do not agree until an
    // eyelash is chosen.
    EXPECT_EQ(BRIDGE_EYELASH, 1);
    // No squash and neither of the feedback sounds: the tap is dropped whole, not just its change
    // of image.
    EXPECT_EQ(scene->thumbPanel().thumbnail(C::kEyelash, 2)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(trace.count("sound play Vocal_S_") + trace.count("sound play Velly_Sound.mp3"), 0);

    // The lids stay shut for 0.3 s, so this wait outlasts the blink however much of it the tap
    // used up.
    seconds(0.3);
    ASSERT_FALSE(scene->eyesClosed());
    EXPECT_FLOAT_EQ(eyebrow->getPositionY(), browY);
    EXPECT_EQ(shadow->getLocalZOrder(), 1);
    for (Sprite* s : openParts) EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(scene->closedEyes()->isVisible());
    EXPECT_FALSE(scene->closedEyelash()->isVisible());
    tapNode(scene->thumbPanel().thumbnail(C::kEyelash, 2));
    EXPECT_EQ(scene->faceLayer(C::kEyelash)->getFileName(), "makeup_eyelash_2.png");
    // The lash on the shut lid has to change with the open one, or the next blink would show the
    // old style.
    EXPECT_EQ(scene->closedEyelash()->getFileName(), "makeup_close_eyelash_2.png");
    EXPECT_EQ(BRIDGE_EYELASH, 2);
}

// ---------------------------------------------------------------- tints

using MakeUpTintTest = MakeUpSceneTest;

TEST_F(MakeUpTintTest, EachTintedCategoryOpensWithItsRememberedAngle) {
    open(true);
    // The names of the globals do not match the parts: hatFlagColor holds the eyes' angle,
    // TiaraFlagColor the eye shadow's, DrawmaskGlagColor the blush's and bracelateColorFlag the
    // lips'. The target is the number the scene uses for the same part, 1 to 4.
    struct Tinted {
        int c, target;
        float* global;
        float dragTo;
    } parts[] = {{C::kEyes, 1, &hatFlagColor, 0.25f},
                 {C::kEyeShadow, 2, &TiaraFlagColor, 0.5f},
                 {C::kBlush, 3, &DrawmaskGlagColor, 0.75f},
                 {C::kLips, 4, &bracelateColorFlag, 0.4f}};
    std::vector<float> kept;
    for (const Tinted& p : parts) {
        SCOPED_TRACE(p.target);
        // First opening: the stored 0, below the finger's range, untinted.
        openCategory(p.c);
        EXPECT_EQ(scene->hueTarget(), p.target);
        EXPECT_EQ(scene->hueSlider()->getPosition(), at(100, 512));
        // Opening a category sets the stored angle as it is. The lower limit of 0.2 that a finger
        // meets is not applied here, so an untouched part stays at exactly 0.
        EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), 0);
        EXPECT_EQ(*p.global, 0);
        EXPECT_EQ(scene->hueSprite(p.target)->getHue(), 0);
        // Dragging tints the part and stores the angle.
        Vec2 from = onSlider(0.5f), to = onSlider(p.dragTo);
        down(from.x, from.y);
        move(to.x, to.y);
        up(to.x, to.y);
        const float v = scene->hueSlider()->getValue();
        // The value grows downwards from the top of the track, 6.8 for its full length: the
        // fractions 0.25, 0.5, 0.75 and 0.4 give 1.7, 3.4, 5.1 and 2.72. The tolerance covers the
        // rounding of the drag.
        EXPECT_NEAR(v, 6.8f * p.dragTo, 0.1f);
        EXPECT_FLOAT_EQ(scene->hueSprite(p.target)->getHue(), v);
        EXPECT_FLOAT_EQ(*p.global, v);
        kept.push_back(v);
    }
    // Switching categories moves the slider to each part's own angle and
    // leaves the others' tints alone; an untinted category parks it.
    for (int k : {0, 2}) {
        // Entries 0 and 2 are the eyes and the blush. Coming from the lips at about 2.72, the
        // slider has to go to about 1.7 and then 5.1, without writing the old value into the newly
        // opened part.
        openCategory(parts[k].c);
        EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), kept[std::size_t(k)]);
    }
    openCategory(C::kEarrings);
    EXPECT_EQ(scene->hueTarget(), 0);
    EXPECT_EQ(scene->hueSlider()->getPosition(), at(5000, 5000));
    // Checked after the slider has been parked, since moving it away must not write its value into
    // any of the four parts.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(scene->hueSprite(parts[k].target)->getHue(), kept[k]);
        EXPECT_FLOAT_EQ(*parts[k].global, kept[k]);
    }
}

TEST_F(MakeUpTintTest, FingerStaysInsideItsRangeAndTheTouchIsTheSlidersAlone) {
    open(true);
    seconds(0.5);
    openCategory(C::kLips);
    // The open menu is the detector: a touch that went through the slider to the scene would close
    // it.
    tapNode(scene->menuItem(0));  // the menu is open
    ASSERT_FALSE(scene->menuClosed());
    Vec2 top = onSlider(0), bottom = onSlider(1);
    down(top.x, top.y - 2);
    // Two units under the top would read almost 0, but a finger is held at 0.2 or more.
    EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), 0.2f);
    move(bottom.x, bottom.y - 50);
    up(bottom.x, bottom.y - 50);
    EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), 6.5f);
    EXPECT_FLOAT_EQ(bracelateColorFlag, 6.5f);
    EXPECT_FALSE(scene->menuClosed());  // the scene never saw the touch

    // With nothing to tint a change only logs.
    openCategory(C::kHair);
    LogCapture logs;
    // The slider last worked on the lips. Had hair not set the target back to 0, this 3 would
    // replace their stored 6.5.
    scene->hueSlider()->setValue(3);
    EXPECT_TRUE(logs.contains("Slide Method Value St =====  3.000000"));
    EXPECT_FLOAT_EQ(bracelateColorFlag, 6.5f);
}

TEST_F(MakeUpTintTest, ChoosingAnItemResetsItsTintButReopeningKeepsIt) {
    open(true);
    openCategory(C::kBlush);
    scene->hueSlider()->setValue(4.0f);
    openCategory(C::kBlush);  // the button again: the tint stays
    EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), 4.0f);
    EXPECT_FLOAT_EQ(scene->hueSprite(3)->getHue(), 4.0f);
    for (int pass = 0; pass < 2; ++pass) {  // the same item again resets too
        // Moved to 5 again in both rounds, so that the second tap on an item already worn has
        // something to reset.
        scene->hueSlider()->setValue(5.0f);
        choose(C::kBlush, 2);
        // A choice resets to 0.2, not to the 0 that a first opening shows. The slider, the sprite
        // and the global have to agree, or the next opening would bring back another angle.
        EXPECT_FLOAT_EQ(scene->hueSlider()->getValue(), 0.2f);
        EXPECT_FLOAT_EQ(scene->hueSprite(3)->getHue(), 0.2f);
        EXPECT_FLOAT_EQ(DrawmaskGlagColor, 0.2f);
        EXPECT_EQ(scene->faceLayer(C::kBlush)->getFileName(), "makeup_blush_2.png");
    }
    // The dump shows the part's angle and the slider's value.
    std::string json = dumpNodeTree(scene);
    EXPECT_NE(json.find(R"("image":"makeup_blush_2.png","box")"), std::string::npos);
    // The eyes, eye shadow and lips are still at 0 here, so a hue of 0.2 can come from the blush
    // alone. These fragments also fix the order of the keys and the short form of the number in
    // the dump.
    EXPECT_NE(json.find(R"("hue":0.2,"children")"), std::string::npos);
    EXPECT_NE(json.find(R"("value":0.2,"children")"), std::string::npos);
}

TEST_F(MakeUpTintTest, TheTintShowsOnScreen) {
    // Red lips, so that a turn of the hue shows (white would not change).
    writeFile("makeup_lips_2.png",
              render_test::pngBytes({40, 40, std::vector<std::uint32_t>(1600, render_test::kRed)}));
    open();
    choose(C::kLips, 2);
    auto lipsPixel = [&] {
        Ref<RenderTexture> canvas(RenderTexture::create(576, 1024));
        canvas->begin();
        canvas->drawNode(scene);
        canvas->end();
        // The lips stand at x 384, which is 288 on a canvas 576 wide (384 x 0.75). Their y of 350
        // counts from the bottom and image rows from the top, hence 1024 - 350 = 674.
        return canvas->newImage().pixel(288, 1024 - 350);
    };
    // Chosen: 0.2 rad, a little off red.
    const std::uint32_t chosen = lipsPixel();
    // Two limits on one pixel: further than 2 from red, so the tint did act, but within 80, so the
    // turn was small.
    EXPECT_FALSE(render_test::pixelNear(chosen, render_test::kRed, 2));
    EXPECT_TRUE(render_test::pixelNear(chosen, render_test::kRed, 80));
    // A third of a full circle, 120 degrees or about 2.09 rad, turns pure red into pure green.
    scene->hueSlider()->setValue(2 * std::numbers::pi_v<float> / 3);
    EXPECT_TRUE(render_test::pixelNear(lipsPixel(), render_test::kGreen, 2));
    // Half faded: half the tinted colour (premultiplied), not a quarter.
    scene->faceLayer(C::kLips)->setOpacity(128);
    // Opacity 128 of 255 scales green from 255 to 128 once, and alpha likewise. Applying it a
    // second time in the hue shader would leave about 64.
    EXPECT_TRUE(render_test::pixelNear(lipsPixel(), render_test::argb(128, 0, 128, 0), 2));
}

// ---------------------------------------------------------------- desk

using MakeUpDeskTest = MakeUpSceneTest;

TEST_F(MakeUpDeskTest, ArrowsSlideThePagesAndPauseInputForASecond) {
    open(true);
    // Where each button stands on each page (x 1200 waits right, negative left).
    const float onPage[5][10] = {
        {0, 220, 500, 1200, 1200, 1200, 1200, 1200, 1200, 1200},
        {0, -780, -500, 350, 1200, 1200, 1200, 1200, 1200, 1200},
        {0, -780, -500, -650, 210, 515, 1200, 1200, 1200, 1200},
        {0, -780, -500, -650, -790, -455, 240, 545, 1200, 1200},
        {0, -780, -500, -650, -790, -455, -760, -455, 250, 545},
    };
    // The loop starts at page 1, so entry 0 of both tables is not read. For the left arrow it
    // holds the opacity at build, 50; coming back to page 0 later gives 100 instead.
    const int prevOpacity[5] = {50, 255, 255, 255, 255}, nextOpacity[5] = {255, 255, 255, 255, 100};
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        // Something open on the page before, to be closed by the slide.
        const int onPrevious[5] = {0, C::kEyes, C::kEyeShadow, C::kEyebrow, C::kLips};
        openCategory(onPrevious[p]);
        ASSERT_NE(scene->thumbPanel().openCategory(), 0);
        trace.clear();
        tapNode(scene->nextArrow());
        // The page number, the panel and the slider change at once with the tap. Just the buttons
        // need the slide, so their places are checked after the wait.
        EXPECT_EQ(scene->deskPage(), p);
        EXPECT_EQ(scene->thumbPanel().openCategory(), 0);
        EXPECT_EQ(scene->thumbPanel().panel()->getPositionX(), 1200 * sx());
        EXPECT_EQ(scene->hueTarget(), 0);
        EXPECT_EQ(scene->hueSlider()->getPosition(), at(5000, 5000));
        EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 1);
        EXPECT_EQ(trace.count("sound play Slide.mp3"), 1);
        // Paused: a second tap and the back key go nowhere.
        tapNode(scene->nextArrow());
        backKey();
        EXPECT_EQ(scene->deskPage(), p);
        seconds(1.1);
        // Still the same scene after the pause: the back key was dropped, not kept for later.
        EXPECT_EQ(layer<MakeUpScene>(), scene);
        for (int c = 1; c <= 9; ++c)
            EXPECT_FLOAT_EQ(scene->categoryButton(c)->getPositionX(), onPage[p][c] * sx()) << "button " << c;
        EXPECT_EQ(scene->prevArrow()->getOpacity(), prevOpacity[p]);
        EXPECT_EQ(scene->nextArrow()->getOpacity(), nextOpacity[p]);
        // The arrow's resting scale is the mean of the x ratio and 1 on both axes, 0.875 for a
        // ratio of 0.75. It has to be back there after the tap's animation, or repeated taps would
        // add up.
        EXPECT_FLOAT_EQ(scene->nextArrow()->getScaleY(), (sx() + 1) / 2);
        EXPECT_FLOAT_EQ(scene->nextArrow()->getScaleX(), (sx() + 1) / 2);
    }
    // The eyebrow button is built at y 100 but slides in at 60 and keeps that height, so back on
    // page 0 it waits at (1200, 60) and not where it started.
    EXPECT_FLOAT_EQ(scene->categoryButton(C::kEyebrow)->getPositionY(), 60);
    // At the last page: the slider still parks and the sound plays, but
    // nothing slides, the panel stays open and input is not paused.
    openCategory(C::kNecklace);
    trace.clear();
    tapNode(scene->nextArrow());
    EXPECT_EQ(scene->deskPage(), 4);
    EXPECT_EQ(scene->thumbPanel().openCategory(), C::kNecklace);
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 1);
    EXPECT_EQ(trace.count("sound play Slide.mp3"), 0);
    EXPECT_FALSE(scene->listenersPaused());
    // And back down to page 0, where the first page's buttons return.
    goToPage(0);
    EXPECT_EQ(scene->categoryButton(C::kHair)->getPosition(), at(220, 80));
    EXPECT_EQ(scene->categoryButton(C::kEyebrow)->getPosition(), at(1200, 60));
    EXPECT_EQ(scene->prevArrow()->getOpacity(), 100);
    EXPECT_EQ(scene->nextArrow()->getOpacity(), 255);
    trace.clear();
    // The first page mirrors the last one: the page stays 0, nothing slides and input is not
    // paused.
    tapNode(scene->prevArrow());
    EXPECT_EQ(scene->deskPage(), 0);
    EXPECT_EQ(trace.count("sound play Slide.mp3"), 0);
    EXPECT_FALSE(scene->listenersPaused());
}

TEST_F(MakeUpDeskTest, PanelRestartsOnEveryCategoryAndStopsAtItsEnds) {
    open();
    openCategory(C::kLips);
    // Three steps lead to page 3, which shows lips 10 to 12. That is why thumbnail 10 is the one
    // looked for in the parking place below.
    for (int k = 0; k < 3; ++k) tapNode(scene->thumbPanel().downArrow());
    ASSERT_EQ(scene->thumbPanel().page(), 3);
    trace.clear();
    tapNode(scene->categoryButton(C::kBlush));
    const auto plays = trace.matching("sound play");
    // The order of the calls can be heard: the button's tap, the panel's slide and then the click
    // of its first page. The panel slides in again although it is already open.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].rfind("sound play Tap_Sound.mp3", 0), 0u);
    EXPECT_EQ(plays[1].rfind("sound play Slide.mp3", 0), 0u);
    EXPECT_EQ(plays[2].rfind("sound play Click_3.mp3", 0), 0u);
    EXPECT_EQ(scene->thumbPanel().page(), 0);
    EXPECT_EQ(scene->thumbPanel().upArrow()->getOpacity(), 100);
    EXPECT_EQ(scene->thumbPanel().downArrow()->getOpacity(), 255);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(scene->thumbPanel().thumbnail(C::kBlush, i)->getPosition(),
                  at(ThumbPanel::kSlots[std::size_t(i - 1)].x, ThumbPanel::kSlots[std::size_t(i - 1)].y));
    EXPECT_EQ(scene->thumbPanel().thumbnail(C::kLips, 10)->getPosition(), at(500000, 500000));

    trace.clear();
    tapNode(scene->thumbPanel().upArrow());  // page 0: nothing
    EXPECT_EQ(trace.count("sound play"), 0);
    // Fifteen items in threes make pages 0 to 4, so the fifth tap goes nowhere and four clicks
    // remain.
    for (int k = 0; k < 5; ++k) tapNode(scene->thumbPanel().downArrow());
    EXPECT_EQ(scene->thumbPanel().page(), 4);
    EXPECT_EQ(trace.count("sound play Click_3.mp3"), 4);
    // Item 15 is the third on page 4 (3 x 4 + 3) and so takes the lowest slot.
    EXPECT_EQ(scene->thumbPanel().thumbnail(C::kBlush, 15)->getPosition(), at(710, 340));
}

// ---------------------------------------------------------------- choices

using MakeUpChoiceTest = MakeUpSceneTest;

TEST_F(MakeUpChoiceTest, EveryCategoryPutsItsItemOnTheFaceAndInItsGlobal) {
    open();
    // The flights are the design points where a choice's sparkles land, two for paired parts and
    // one for lips and necklace. An empty list stands for hair, whose particle does not fly.
    struct Row {
        int c;
        int item;
        const char* image;
        int* global;
        int target;  // slider target after the choice, 0 = none
        std::vector<Vec2> flights;
    } rows[] = {
        {C::kHair, 4, "makeup_hair_4.png", &BRIDGE_HAIR, 0, {}},
        {C::kEyes, 8, "makeup_eyes_8.png", &BRIDGE_EYES, 1, {{293, 612}, {474, 612}}},
        {C::kEyeShadow, 15, "makeup_eye_shadow_15.png", &BRIDGE_EYESHADOW, 2, {{293, 612}, {474, 612}}},
        {C::kEyelash, 3, "makeup_eyelash_3.png", &BRIDGE_EYELASH, 0, {{293, 612}, {474, 612}}},
        {C::kEyebrow, 6, "makeup_eyebrow_6.png", &BRIDGE_EYEBROW, 0, {{296, 683}, {473, 683}}},
        {C::kBlush, 1, "makeup_blush_1.png", &BRIDGE_BLUZER, 3, {{294, 508}, {472, 508}}},
        {C::kLips, 11, "makeup_lips_11.png", &BRIDGE_LIPS, 4, {{383, 450}}},
        {C::kEarrings, 2, "makeup_erring_2.png", &BRIDGE_EARINGS, 0, {{223, 527}, {539, 527}}},
        {C::kNecklace, 13, "makeup_necklace_13.png", &BRIDGE_NECKLACE, 0, {{384, 275}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        // This first choice opens the category and turns to the page. The same item is then tapped
        // once more by hand, so that what is measured comes from the item tap alone.
        choose(r.c, r.item);
        seconds(1.05);  // the first choice's squash, wiggle and sparkles are over
        // Counted after the wait: the particles left by category taps stay in the scene and have
        // to be part of the starting number.
        const std::size_t before = particles().size();
        const Vec2 finger = centreOf(scene->thumbPanel().thumbnail(r.c, r.item));
        if (r.c == C::kEyelash) waitEyesOpen();
        trace.clear();
        // The finger is held down while the checks below run: the choice takes effect on touch,
        // not on release.
        down(finger.x, finger.y);
        Sprite* face = scene->faceLayer(r.c);
        EXPECT_EQ(face->getFileName(), r.image);
        EXPECT_TRUE(face->isVisible());
        EXPECT_EQ(*r.global, r.item);
        EXPECT_EQ(scene->hueTarget(), r.target);
        if (r.target) {
            EXPECT_EQ(scene->hueSlider()->getPosition(), at(100, 512));
            EXPECT_FLOAT_EQ(scene->hueSprite(r.target)->getHue(), 0.2f);
        }
        // One of two kinds of sound answers a choice, so the counts are added and must come to
        // exactly 1.
        EXPECT_EQ(trace.count("sound play Vocal_S_") + trace.count("sound play Velly_Sound.mp3"), 1);
        EXPECT_EQ(scene->thumbPanel().thumbnail(r.c, r.item)->getNumberOfRunningActions(), 1);  // the squash

        // Sparkles start under the finger and fly to the part; hair gets one
        // particle over the head that stays.
        auto now = particles();
        // New particles join at the end of the list, so those past the old count belong to this
        // tap, in the order of the flights.
        std::vector<ParticleSystem*> added(now.begin() + long(before), now.end());
        const std::size_t expected = r.flights.empty() ? 1 : r.flights.size();
        ASSERT_EQ(added.size(), expected);
        up(finger.x, finger.y);
        for (std::size_t k = 0; k < r.flights.size(); ++k) {
            EXPECT_NEAR(added[k]->getPositionX(), finger.x, 30) << k;
            EXPECT_EQ(added[k]->getLocalZOrder(), 100);
        }
        // Half a second brings the sparkles to their part. The 0.55 s after it sees them removed,
        // which leaves the old count, or one more for hair.
        seconds(0.5);
        for (std::size_t k = 0; k < r.flights.size(); ++k) {
            EXPECT_NEAR(added[k]->getPositionX(), r.flights[k].x * sx(), 0.5f) << k;
            EXPECT_NEAR(added[k]->getPositionY(), r.flights[k].y, 0.5f) << k;
        }
        seconds(0.55);
        EXPECT_EQ(particles().size(), before + (r.flights.empty() ? 1 : 0));
        if (r.flights.empty()) {
            EXPECT_EQ(added[0]->getPosition(), at(384, 512));
        }
        EXPECT_FLOAT_EQ(scene->categoryButton(r.c)->getRotation(), 0);  // the wiggle is back
    }
}

TEST_F(MakeUpChoiceTest, CategoryTapsLeaveParticlesOnTheirPartThatStay) {
    open();
    // These points are close to a choice's flights but not the same: the eyebrows have 293 and 474
    // here against 296 and 473 there, and the necklace y 274 against 275. The two tables cannot be
    // merged.
    struct Row {
        int c;
        std::vector<Vec2> spots;
        float scale;
    } rows[] = {
        {C::kHair, {{384, 512}}, 0.8f},
        {C::kEyes, {{293, 612}, {474, 612}}, 1},
        {C::kEyeShadow, {{293, 612}, {474, 612}}, 1},
        {C::kEyelash, {{293, 612}, {474, 612}}, 1},
        {C::kEyebrow, {{293, 683}, {474, 683}}, 1},
        {C::kBlush, {{294, 508}, {472, 508}}, 1},
        {C::kLips, {{383, 450}}, 1},
        {C::kEarrings, {{223, 527}, {539, 527}}, 1},
        {C::kNecklace, {{384, 274}}, 1},
    };
    std::vector<ParticleSystem*> all;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.c);
        goToPage(deskPageOf(r.c));
        const std::size_t before = particles().size();
        tapNode(scene->categoryButton(r.c));
        auto now = particles();
        // An assertion that stops the test, because the lines below index the list up to this
        // size.
        ASSERT_EQ(now.size(), before + r.spots.size());
        for (std::size_t k = 0; k < r.spots.size(); ++k) {
            ParticleSystem* p = now[before + k];
            EXPECT_EQ(p->getPosition(), at(r.spots[k].x, r.spots[k].y)) << k;
            EXPECT_FLOAT_EQ(p->getScaleX(), r.scale);
            EXPECT_FLOAT_EQ(p->getScaleY(), r.scale);
            EXPECT_EQ(p->getLocalZOrder(), 100);
            all.push_back(p);
        }
    }
    // Neither moved nor removed, and a second hair tap adds one more.
    seconds(2);
    goToPage(0);
    tapNode(scene->categoryButton(C::kHair));
    auto now = particles();
    // The nine taps leave 1 + 2 + 2 + 2 + 2 + 2 + 1 + 2 + 1 = 15 particles, and the second hair
    // tap makes 16.
    EXPECT_EQ(now.size(), all.size() + 1);
    EXPECT_EQ(now.back()->getPosition(), at(384, 512));
    // Pointers are compared, so particles removed and made anew at the same places would not pass.
    for (std::size_t k = 0; k < all.size(); ++k) EXPECT_EQ(now[k], all[k]);
    EXPECT_EQ(all[0]->getPosition(), at(384, 512));
    EXPECT_EQ(all.back()->getPosition(), at(384, 274));
}

TEST_F(MakeUpChoiceTest, TheFifthCompletingCategoryUnlocksLevelTenInAnyOrder) {
    const std::vector<std::vector<int>> orders = {
        {C::kLips, C::kEyeShadow, C::kNecklace, C::kBlush, C::kEarrings},
        {C::kEarrings, C::kNecklace, C::kBlush, C::kEyeShadow, C::kLips},
    };
    for (const auto& order : orders) {
        director().reset();
        // The flags and item globals outlive a scene, so they are reset between the two orders,
        // after the old scene is gone and before the new one is built.
        resetGameState();
        open();
        trace.clear();
        // The other four categories never complete anything.
        for (int c : {C::kHair, C::kEyes, C::kEyelash, C::kEyebrow}) choose(c, 2);
        for (std::size_t k = 0; k < order.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "choice " << k + 1 << " category " << order[k]);
            // Checked before each of the five choices, so the unlock cannot come with the fourth
            // one and has to come with the fifth.
            EXPECT_EQ(UNLOCK_LVL_10, 0);
            EXPECT_EQ(trace.count("store set UNLOCK_LVL_10_KEY"), 0);
            choose(order[k], 5);
            EXPECT_TRUE(scene->done(order[k]));
        }
        EXPECT_EQ(UNLOCK_LVL_10, 1);
        EXPECT_EQ(scene->nextButton()->getPosition(), at(600, 850));
        auto sets = trace.matching("store set UNLOCK_LVL_10_KEY 1");
        EXPECT_EQ(sets.size(), 1u);
        auto all = trace.matching("store ");
        ASSERT_GE(all.size(), 2u);
        // The flush has to follow the last write, or the unlocked level could be lost when the
        // program ends.
        EXPECT_EQ(all.back(), "store flush");
        EXPECT_EQ(KeyValueStore::instance().getInteger(unlockKey(10), 0), 1);
        // Every later completing choice saves again; the others do not.
        choose(C::kHair, 3);
        EXPECT_EQ(trace.count("store set UNLOCK_LVL_10_KEY 1"), 1);
        choose(order[0], 6);
        EXPECT_EQ(trace.count("store set UNLOCK_LVL_10_KEY 1"), 2);
    }
}

TEST_F(MakeUpChoiceTest, NextButtonLeadsToTheMapWithLevelTenOpen) {
    open();
    // With item 4 the panel turns to page (4 - 1) / 3 = 1, so the last category leaves the up
    // arrow with a page to go back to.
    for (int c : {C::kLips, C::kEyeShadow, C::kNecklace, C::kBlush, C::kEarrings}) choose(c, 4);
    // The necklace panel is on its second page; its up arrow meets the
    // button, and a touch on both acts on both before the fade.
    const Rect button = scene->nextButton()->getBoundingBox(), up = scene->thumbPanel().upArrow()->getBoundingBox();
    ASSERT_TRUE(button.intersectsRect(up));
    ASSERT_EQ(scene->thumbPanel().page(), 1);
    trace.clear();
    // The middle of the overlap: the larger of the two lower edges and the smaller of the two
    // upper ones, halved, for x and then for y.
    const float x = (std::max(button.minX(), up.minX()) + std::min(button.maxX(), up.maxX())) / 2;
    const float y = (std::max(button.minY(), up.minY()) + std::min(button.maxY(), up.maxY())) / 2;
    tap(x, y);
    // A single touch turned the page back to 0 and also pressed the button, which is why both
    // sounds appear once.
    EXPECT_EQ(scene->thumbPanel().page(), 0);
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 1);
    EXPECT_EQ(trace.count("sound play Click_3.mp3"), 1);
    EXPECT_EQ(scene->nextButton()->getNumberOfRunningActions(), 1);
    settle();
    Level_Screen* map = layer<Level_Screen>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->levelButton(10)->getNormalImage()->getFileName(), "Level_10.png");
    // The store is opened again before the key is read, so the saved value is checked and not the
    // UNLOCK_LVL_10 global.
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger(unlockKey(10)), 1);
}

TEST_F(MakeUpChoiceTest, ARestartOrANewVisitStartsFromTheDefaults) {
    open(true);
    choose(C::kLips, 9);
    scene->hueSlider()->setValue(3.0f);
    choose(C::kEarrings, 4);
    choose(C::kHair, 7);
    choose(C::kEyeShadow, 2);
    // The lips' angle outlasts three choices in other categories. The eye shadow's own choice also
    // set TiaraFlagColor to 0.2, so both zeros expected after the restart are real changes.
    ASSERT_FLOAT_EQ(bracelateColorFlag, 3.0f);
    tapNode(scene->menuItem(0));
    seconds(0.5);
    tapNode(scene->menuItem(3));  // restart
    settle();
    MakeUpScene* fresh = layer<MakeUpScene>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, scene);
    // The fixture's helpers work through this pointer, so it has to follow the new scene before
    // the next tap.
    scene = fresh;
    EXPECT_EQ(scene->faceLayer(C::kLips)->getFileName(), "makeup_lips_1.png");
    EXPECT_EQ(scene->faceLayer(C::kHair)->getFileName(), "makeup_hair_1.png");
    EXPECT_FALSE(scene->faceLayer(C::kEarrings)->isVisible());
    EXPECT_FALSE(scene->faceLayer(C::kEyeShadow)->isVisible());
    EXPECT_EQ(scene->hueSprite(4)->getHue(), 0);
    EXPECT_EQ(bracelateColorFlag, 0);
    EXPECT_EQ(TiaraFlagColor, 0);
    // The item globals keep the choices until they are made anew.
    EXPECT_EQ(BRIDGE_LIPS, 9);
    EXPECT_EQ(BRIDGE_EARINGS, 4);
    EXPECT_EQ(BRIDGE_HAIR, 7);
    // The task flags start again: three more choices complete nothing.
    for (int c : {C::kNecklace, C::kBlush, C::kEarrings}) choose(c, 1);
    EXPECT_EQ(UNLOCK_LVL_10, 0);
    EXPECT_EQ(scene->nextButton()->getPosition(), at(5000000, 5000000));

    // Back to the map and in again: the same.
    backKey();
    settle();
    director().replaceScene(MakeUpScene::createScene(), 0);
    frames(1);
    scene = layer<MakeUpScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->faceLayer(C::kNecklace)->isVisible());
    // The blush chosen a moment ago had set this to 0.2, so the zero comes from the new scene. The
    // necklace's item global below keeps its 1 all the same.
    EXPECT_EQ(DrawmaskGlagColor, 0);
    EXPECT_EQ(BRIDGE_NECKLACE, 1);
}

}  // namespace
