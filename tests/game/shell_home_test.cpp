// Home screen: timed build, buttons where they are at that moment, music
// toggle, blink, jelly, host requests, play into the level map.
#include <gtest/gtest.h>

#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "shell/Sounds.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// Launches the game anew for each test, so the clocks of the slides, blink and jingle start at
// zero when the test body begins. Waits in the tests are counted from there.
class HomeTest : public testing_support::GameTest {
protected:
    HelloWorld* home = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        launch();
        home = layer<HelloWorld>();
        ASSERT_NE(home, nullptr);
    }
    // Looks a sprite up by the image it shows now. The music button changes its image when
    // toggled, so it answers to music_on.png or music_off.png depending on the state.
    Sprite* sprite(const char* image) { return findSprite(home, image); }
};

TEST_F(HomeTest, BuildAndSlideInPlaceEverySprite) {
    struct Row {
        const char* image;
        // Where the sprite stands right after launch and where its slide ends; the two are equal
        // for sprites that stay put.
        Vec2 built, rest;  // design units
        float scaleY;
        int z;
    };
    const Row rows[] = {
        {"mainscreen_bg.png", {384, 512}, {384, 512}, 1, 0},
        {"Main_Char_1.png", {0, 0}, {0, 0}, 1, 4},
        {"Main_Char_1x.png", {0, 0}, {0, 0}, 1, 4},
        {"mainscreen_title.png", {384, 1774}, {384, 750}, 1, 5},
        {"mainscreen_play_btn.png", {1318, 300}, {550, 300}, 1, 5},
        {"more.png", {-100, 70}, {70, 70}, 0.8f, 5},
        {"star.png", {870, 70}, {700, 70}, 0.8f, 5},
        {"music_on.png", {384, -100}, {384, 70}, 0.8f, 5},
    };
    // Only x is scaled, as 768 design units span 576 points while the height is 1024 in both. The
    // play button thus starts at 1318 x 0.75 = 988.5, off screen, and rests at 412.5.
    auto at = [](Vec2 d) { return Vec2(d.x * 0.75f, d.y); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        Sprite* s = sprite(r.image);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getPosition(), at(r.built));
        EXPECT_EQ(s->getLocalZOrder(), r.z);
        EXPECT_FLOAT_EQ(s->getScaleX(), 0.75f);
        EXPECT_FLOAT_EQ(s->getScaleY(), r.scaleY);
    }
    EXPECT_EQ(sprite("Main_Char_1.png")->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(sprite("Main_Char_1x.png")->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(sprite("Main_Char_1x.png")->isVisible());
    seconds(3.0);  // the play button rests at 2 s, the others at 3 s
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        Vec2 p = sprite(r.image)->getPosition();
        // The built positions are compared exactly, but these have been through a timed move, so a
        // small rounding error is allowed.
        EXPECT_NEAR(p.x, at(r.rest).x, 1e-3);
        EXPECT_NEAR(p.y, at(r.rest).y, 1e-3);
    }
}

TEST_F(HomeTest, ButtonsAnswerOnlyWhereTheyAreAtThatMoment) {
    // The star slides sideways only, so its y is already final and just x is replaced: 525 at rest
    // against 652.5 now.
    Vec2 rateFinal = centreOf(sprite("star.png"));
    rateFinal.x = 700 * 0.75f;  // where it will come to rest
    tap(rateFinal.x, rateFinal.y);
    EXPECT_EQ(hostCalls("openRateGame"), 0);  // still off screen
    seconds(3.5);
    tap(rateFinal.x, rateFinal.y);
    EXPECT_EQ(hostCalls("openRateGame"), 1);
    tapNode(sprite("more.png"));
    EXPECT_EQ(hostCalls("OpenMoreGame"), 1);
    // One click for the star and one for the other button; the early tap on the empty spot made
    // none.
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 2);
}

TEST_F(HomeTest, OverlappingButtonsBothFire) {
    seconds(3.5);
    Sprite* more = sprite("more.png");
    // With both buttons at one position a single tap hits both, and neither may keep the touch
    // from the other: two requests and two clicks.
    sprite("star.png")->setPosition(more->getPosition());
    tapNode(more);
    EXPECT_EQ(hostCalls("OpenMoreGame"), 1);
    EXPECT_EQ(hostCalls("openRateGame"), 1);
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 2);
}

TEST_F(HomeTest, MusicToggleClicksOnlyWhenTurningOffAndLeavesVolume) {
    seconds(3.5);
    // The pointer is kept for the whole test, because a lookup by music_on.png would no longer
    // find the button after the first tap.
    Sprite* music = sprite("music_on.png");
    ASSERT_NE(music, nullptr);
    trace.clear();
    tapNode(music);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(music->getFileName(), "music_off.png");
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 1);
    EXPECT_EQ(trace.count("music pause"), 1);
    tapNode(music);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(music->getFileName(), "music_on.png");
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 1);
    EXPECT_EQ(trace.count("music resume"), 1);
    // The effects were never silenced here, so neither toggle touches their volume; the next test
    // covers the case where they were.
    EXPECT_EQ(trace.count("volume effects"), 0);
}

TEST_F(HomeTest, MusicButtonTurnsBackOnTheEffectsAPlaySceneSilenced) {
    // As a play scene's sound item leaves it: music paused, effects at 0.
    applyPlaySceneSound(false);
    // Must be 0 before the new home scene is created, so that its button is built showing
    // music_off.png. The scene is replaced, so home is fetched again too.
    MUSIC = 0;
    director().runWithScene(HelloWorld::createScene());
    home = layer<HelloWorld>();
    seconds(3.5);
    tapNode(sprite("music_off.png"));
    ASSERT_EQ(MUSIC, 1);
    EXPECT_GT(audio().effectsVolume(), 0.0f) << "sound on, yet the clicks stay silent";
    EXPECT_EQ(trace.count("volume effects 1"), 1);
}

TEST_F(HomeTest, TitleJingleBlinkAndJellyRunOnTheirClocks) {
    Sprite* eyes = sprite("Main_Char_1x.png");
    // The steps add up to 0.49, 0.51, 0.71, 1.51, 3.01, 3.11 and 3.51 seconds. The first two
    // bracket the blink at 0.5 s, and the third finds the eyes image hidden again.
    seconds(0.49);
    EXPECT_FALSE(eyes->isVisible());
    seconds(0.02);
    EXPECT_TRUE(eyes->isVisible());
    seconds(0.2);
    EXPECT_FALSE(eyes->isVisible());
    EXPECT_EQ(trace.count("sound play Title_Sound.mp3"), 0);
    seconds(0.8);  // 1.51 s
    ASSERT_EQ(trace.count("sound play Title_Sound.mp3"), 1);
    EXPECT_NE(VocalSound, 0);
    Sprite* title = sprite("mainscreen_title.png");
    seconds(1.5);   // the jelly starts at 3.0 s
    seconds(0.1);
    // A tenth of a second into the jelly the title is squeezed to 0.7 of its width, about 0.525.
    // The looser tolerance allows for sampling in mid-motion, while the final scales are checked
    // tightly.
    EXPECT_NEAR(title->getScaleX(), 0.7f * 0.75f, 0.02f);
    seconds(0.4);
    EXPECT_NEAR(title->getScaleX(), 0.75f, 1e-4);
    EXPECT_NEAR(title->getScaleY(), 1.0f, 1e-4);
}

TEST_F(HomeTest, NoJingleWithSoundOff) {
    // Set after the launch, so the jingle must look at the sound state when its time comes, not
    // when the scene is built.
    MUSIC = 0;
    // A marker: starting the jingle would store its id here, so an unchanged 77 shows that nothing
    // was played.
    VocalSound = 77;
    seconds(2);
    EXPECT_EQ(trace.count("sound play Title_Sound.mp3"), 0);
    EXPECT_EQ(VocalSound, 77);
}

TEST_F(HomeTest, BackKeyGoesToTheHostOnly) {
    backKey();
    EXPECT_EQ(hostCalls("BackButtonClicked"), 1);
    EXPECT_FALSE(director().inTransition());
}

TEST_F(HomeTest, PlayFadesToTheLevelMapWithOneInterstitial) {
    // The play button comes to rest at 2 s, so by now it can be tapped where it stands.
    seconds(2.5);
    Sprite* play = sprite("mainscreen_play_btn.png");
    tapNode(play);
    tapNode(play);  // during the fade: nothing
    settle();
    EXPECT_NE(layer<Level_Screen>(), nullptr);
    // A count of one also proves that the second tap was ignored, since a second start would have
    // asked the host again.
    EXPECT_EQ(hostCalls("showInterstitial"), 1);
}

}  // namespace
