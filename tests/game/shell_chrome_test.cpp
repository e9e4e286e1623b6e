// The play-scene chrome on a minimal play scene: menu fold-in and toggle,
// closing on any touch, sound item, home, restart, back key, input pause,
// praise draws, next button and unlock.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/base/KeyValueStore.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "shell/PlayScene.h"
#include "engine/scene/Sprite.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// A play scene with nothing but the chrome; counts the touches it handles.
class BarePlayScene : public PlayScene {
public:
    // The two styles are static because createScene takes no arguments and is also handed to
    // buildChrome as the way to rebuild the scene. A test sets them first and then calls open(); a
    // scene that is already built does not go through buildChrome again.
    static ChromeStyle style;
    static NextButtonStyle nextStyle;
    static Scene* createScene() {
        Scene* s = Scene::create();
        s->addChild(createInitialised<BarePlayScene>());
        return s;
    }
    // Goes straight to Layer::init and then assembles just the chrome pieces, so a test meets no
    // level content. It returns false before building anything if the base layer fails.
    bool init() override {
        if (!Layer::init()) return false;
        listenForKeys();
        readScreen();
        buildNextButton(nextStyle);
        buildChrome(style, &BarePlayScene::createScene);
        listenForTouches();
        return true;
    }
    const char* className() const override { return "BarePlayScene"; }
    // Returning true claims the touch. The count rises only for touches that get as far as the
    // scene, so tests compare it before and after a tap to tell whether the menu or an input pause
    // kept the touch away.
    bool onTouchBegan(Touch& t) override {
        touchHead(t);
        ++handled;
        return true;
    }
    using PlayScene::bringNextButtonIn;
    using PlayScene::praiseVoice;
    using PlayScene::unlockLevel;
    int handled = 0;
};
ChromeStyle BarePlayScene::style;
NextButtonStyle BarePlayScene::nextStyle;

class ChromeTest : public testing_support::GameTest {
protected:
    BarePlayScene* scene = nullptr;
    // The styles outlive a single test, so they go back to their defaults before the first scene
    // is built. Without this, a praise range or logging flag set by one test would leak into the
    // next.
    void SetUp() override {
        GameTest::SetUp();
        BarePlayScene::style = ChromeStyle{};
        BarePlayScene::nextStyle = NextButtonStyle{};
        open();
    }
    // Starts from an empty director and fetches the new layer, so a test can call it repeatedly.
    // Item pointers taken before the call belong to the old scene and must be fetched again.
    void open() {
        director().reset();
        director().runWithScene(BarePlayScene::createScene());
        scene = layer<BarePlayScene>();
        ASSERT_NE(scene, nullptr);
    }
    // Index 0 is the settings button, 1 is home, 2 is sound and 3 is restart. Loops from 1 to 3
    // therefore cover exactly the items that fold away.
    MenuItemImage* item(int i) { return scene->menuItem(i); }
    void tapItem(int i) { tapNode(item(i)); }
};

TEST_F(ChromeTest, OpensWithTheFoldInAndFoldedItemsDoNothing) {
    EXPECT_TRUE(scene->menuClosed());
    // Half a second lets the opening fold-in finish; only then do the items share the settings
    // button's position and count as disabled.
    seconds(0.5);
    EXPECT_EQ(item(1)->getPosition(), item(0)->getPosition());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(item(i)->isEnabled());
    // Folded, home, sound and restart lie on top of the settings button:
    // a tap there must reach the settings button alone.
    trace.clear();
    tapItem(0);
    EXPECT_FALSE(scene->menuClosed());
    EXPECT_EQ(MUSIC, 1);
    ASSERT_EQ(trace.lines().size(), 1u);  // the settings sound, and nothing of the items below
    EXPECT_EQ(trace.lines()[0].rfind("sound play Tap_1.mp3", 0), 0u);
    EXPECT_FALSE(director().inTransition());
}

TEST_F(ChromeTest, SettingsTogglesAndAnyOtherTouchClosesAndIsHandled) {
    seconds(0.5);
    LogCapture logs;
    tapItem(0);
    EXPECT_TRUE(logs.contains("tag=-1"));
    EXPECT_FALSE(scene->menuClosed());
    EXPECT_EQ(trace.count("sound play Tap_1.mp3"), 1);
    seconds(0.5);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(item(i)->isEnabled());
    // Read after the menu is open, so the difference covers the one tap elsewhere: that touch must
    // both close the menu and still reach the scene.
    int before = scene->handled;
    tap(600, 100);  // elsewhere on the scene
    EXPECT_TRUE(scene->menuClosed());
    EXPECT_EQ(scene->handled, before + 1);
    seconds(0.5);
    tapItem(0);
    seconds(0.5);  // until then home lies over the settings button
    tapItem(0);
    EXPECT_TRUE(scene->menuClosed());
    EXPECT_EQ(scene->handled, before + 1);  // the menu took those touches
}

TEST_F(ChromeTest, AQuickSecondTapOnSettingsClosesTheMenuWhileTheItemsSlideOut) {
    // Sliding out, home, sound and restart pass over the settings button.
    for (float gap : {0.0f, 0.05f, 0.1f, 0.2f, 0.3f, 0.45f}) {
        SCOPED_TRACE(gap);
        // Each gap gets a fresh scene with its menu folded, so the first tap opens it and the
        // second lands at a different moment of the half-second slide.
        open();
        seconds(0.5);
        tapItem(0);
        seconds(gap);
        // Cleared between the two taps, so the single line expected below belongs to the second
        // one. Had home or restart caught it, a transition would be running; had sound caught it,
        // MUSIC would be 0.
        trace.clear();
        tapItem(0);
        EXPECT_TRUE(scene->menuClosed());
        EXPECT_EQ(MUSIC, 1);
        EXPECT_FALSE(director().inTransition());
        EXPECT_EQ(trace.lines().size(), 1u) << "only the settings sound";
        seconds(0.6);
        for (int i = 1; i < 4; ++i) EXPECT_FALSE(item(i)->isEnabled());
    }
}

TEST_F(ChromeTest, MenuClosedIsLoggedWhereTheSceneSaysSo) {
    // The scene from SetUp was built with the flag off, so it has to be opened again after the
    // change. The opening tap and the closing tap then log one tag=1 and one tag=0 between them.
    BarePlayScene::style.logsMenuClosed = true;
    open();
    seconds(0.5);
    LogCapture logs;
    tapItem(0);
    seconds(0.5);
    tapItem(0);
    EXPECT_EQ(logs.count("tag=1"), 1);
    EXPECT_EQ(logs.count("tag=0"), 1);
}

TEST_F(ChromeTest, SoundItemOrderAndImages) {
    seconds(0.5);
    tapItem(0);
    seconds(0.5);
    trace.clear();
    tapItem(2);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(item(2)->getNormalImage()->getFileName(), "music_off.png");
    EXPECT_EQ(item(2)->getSelectedImage()->getFileName(), "music_on.png");
    // The whole list is compared, so order counts: the tap sound starts before the music pauses
    // and the effects go to 0. The expected id is the number of effects played so far, this tap
    // included, because clearing the trace does not restart the numbering.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"sound play Tap_1.mp3 id=" +
                                                           std::to_string(audio().playedEffects().size()) +
                                                           " loop=0",
                                                       "music pause", "volume effects 0"}));
    trace.clear();
    tapItem(2);
    EXPECT_EQ(MUSIC, 1);
    // Turning sound back on is silent: the exact list has no tap sound.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"music resume", "volume effects 1"}));
}

TEST_F(ChromeTest, BuildAppliesTheSoundState) {
    // Set before open(), because it is the build that must pick the image and silence the audio,
    // with no tap involved.
    MUSIC = 0;
    trace.clear();
    open();
    EXPECT_EQ(item(2)->getNormalImage()->getFileName(), "music_off.png");
    EXPECT_EQ(trace.count("music pause"), 1);
    EXPECT_EQ(trace.count("volume effects 0"), 1);
}

TEST_F(ChromeTest, OnlyTheSpaVariantStopsToolSoundsAtBuild) {
    for (bool stops : {true, false}) {
        SCOPED_TRACE(stops);
        BarePlayScene::style.stopsToolSoundsAtBuild = stops;
        // Both ids must be in the globals before the scene opens, since the build finds the sounds
        // through them. One is a single shot and the other a loop, so both kinds are covered.
        Idea_Sound = int(audio().playEffect("Soap.mp3", false, 1, 0, 1));
        VocalSound = int(audio().playEffect("Shower.mp3", true, 1, 0, 1));
        open();
        EXPECT_EQ(audio().isPlaying(unsigned(Idea_Sound)), !stops);
        EXPECT_EQ(audio().isPlaying(unsigned(VocalSound)), !stops);
        // In the round where the build leaves them alone the sounds are still playing, so they are
        // stopped here rather than left running.
        audio().stopEffect(unsigned(Idea_Sound));
        audio().stopEffect(unsigned(VocalSound));
    }
}

TEST_F(ChromeTest, HomeAndRestartFadeHalfASecond) {
    seconds(0.5);
    tapItem(0);
    seconds(0.5);
    tapItem(3);
    // One scene line comes from SetUp and the second from the restart, already traced while the
    // fade is still to run.
    EXPECT_EQ(trace.count("scene BarePlayScene"), 2);
    seconds(0.5);
    BarePlayScene* fresh = layer<BarePlayScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, scene);
    // The helpers go through this pointer, so it must move to the new layer before the next
    // tapItem; the old one was replaced by the fade.
    scene = fresh;
    seconds(0.5);
    tapItem(0);
    seconds(0.5);
    tapItem(1);
    seconds(0.5);
    EXPECT_NE(layer<HelloWorld>(), nullptr);
}

TEST_F(ChromeTest, BackKeyIgnoredDuringThePauseWhileHomeAndRestartWork) {
    for (int pressed : {1, 3}) {  // home, restart
        SCOPED_TRACE(pressed);
        open();
        seconds(0.5);
        // Two seconds outlast the back key, the blocked tap and the half second of sliding, so
        // home or restart is pressed while the pause still holds.
        scene->Touch_Pause(2.0f);
        backKey();
        EXPECT_FALSE(director().inTransition());
        int before = scene->handled;
        tap(500, 100);
        EXPECT_EQ(scene->handled, before);
        tapItem(0);  // the menu still answers
        EXPECT_FALSE(scene->menuClosed());
        seconds(0.5);
        tapItem(pressed);
        EXPECT_TRUE(director().inTransition());
        seconds(0.5);
        if (pressed == 1) {
            EXPECT_NE(layer<HelloWorld>(), nullptr);
        } else {
            EXPECT_NE(layer<BarePlayScene>(), nullptr);
            EXPECT_NE(layer<BarePlayScene>(), scene);
        }
    }
}

TEST_F(ChromeTest, BackKeyWorksAgainAfterThePause) {
    seconds(0.5);
    scene->Touch_Pause(1.0f);
    seconds(1);
    backKey();
    seconds(0.5);
    EXPECT_NE(layer<Level_Screen>(), nullptr);
}

TEST_F(ChromeTest, PraiseDrawsFollowTheRange) {
    // Every draw names one of the nine voices or, above nine, the fallback;
    // each range reaches exactly the sounds it should.
    struct Case {
        unsigned range;
        const char* fallback;
    };
    for (Case c : {Case{9, ""}, Case{10, "Realy_Nice.mp3"}, Case{20, "Velly_Sound.mp3"}}) {
        SCOPED_TRACE(c.range);
        BarePlayScene::style.praiseRange = c.range;
        BarePlayScene::style.praiseFallback = c.fallback;
        open();
        trace.clear();
        // Enough draws to make a missing voice practically impossible: at range 20 each voice has
        // a chance of 1 in 20, and 0.95 to the power 400 is about one in a billion.
        for (int i = 0; i < 400; ++i) scene->praiseVoice();
        ASSERT_EQ(trace.count("sound play "), 400);
        std::map<std::string, int> heard;
        // The prefix is 11 characters long and the file name runs to the next space, so a play of
        // Vocal_S_3.mp3 is counted under that name without its id and loop fields.
        for (const std::string& play : trace.matching("sound play "))
            heard[play.substr(11, play.find(' ', 11) - 11)]++;
        std::set<std::string> names, expected;
        for (const auto& [name, times] : heard) names.insert(name);
        for (int n = 1; n <= 9; ++n) expected.insert("Vocal_S_" + std::to_string(n) + ".mp3");
        if (c.range > 9) expected.insert(c.fallback);
        EXPECT_EQ(names, expected);
        // Above nine, (range - 9) draws in range are the fallback.
        int fallbacks = c.range > 9 ? heard[c.fallback] : 0;
        // Range 9 gives 0, range 10 gives 0.1 and range 20 gives 11/20 = 0.55. The range is
        // unsigned, so a case below 9 would wrap around here.
        double share = double(c.range - 9) / c.range;
        EXPECT_NEAR(fallbacks / 400.0, share, 0.08);
    }
}

TEST_F(ChromeTest, LeavingStopsTheWorkLoop) {
    VocalSound = int(audio().playEffect("Mask.mp3", true, 1, 0, 1));
    VocalSoundFlag = 1;
    // The id is copied first, so the check below does not depend on what leaving does to
    // VocalSound.
    unsigned id = unsigned(VocalSound);
    backKey();
    EXPECT_FALSE(audio().isPlaying(id));
    EXPECT_EQ(VocalSoundFlag, 0);
}

TEST_F(ChromeTest, UnlockStoresAndFlushesAtOnce) {
    scene->unlockLevel(4);
    EXPECT_EQ(UNLOCK_LVL_4, 1);
    EXPECT_EQ(trace.lines().back(), "store flush");
    // Reopening makes the value come from what was stored, not from the global checked above.
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_4_KEY"), 1);
}

TEST_F(ChromeTest, NextButtonArrivesInOneSecondAlongItsEase) {
    // Sampled at 0.1, 0.5, 0.9 and 1.0 s after the call, and long after.
    struct Row {
        const char* ease;
        bool backOut;
        Leg legs[5];
    };
    const Row rows[] = {
        {"back out: in at once, overshooting", true,
         {Leg::OnTheWay, Leg::PastEnd, Leg::PastEnd, Leg::AtEnd, Leg::AtEnd}},
        {"back in-out: backs off first", false,
         {Leg::BeforeStart, Leg::OnTheWay, Leg::PastEnd, Leg::AtEnd, Leg::AtEnd}},
    };
    // Frame counts since the call at 60 a second. They are cumulative, so the loop advances by the
    // differences: 6, 24, 24, 6 and 60.
    const int sampleFrames[5] = {6, 30, 54, 60, 120};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ease);
        BarePlayScene::nextStyle.backOut = r.backOut;
        open();
        Sprite* next = scene->nextButton();
        // The button waits at 675 points, right of the 576-point window, and travels left to 525.
        // Past the end therefore means an x below 525.
        EXPECT_EQ(next->getPosition(), Vec2(900 * 0.75f, 800));
        scene->bringNextButtonIn();
        int done = 0;
        for (int i = 0; i < 5; ++i) {
            frames(sampleFrames[i] - done);
            done = sampleFrames[i];
            EXPECT_TRUE(legOf(next->getPositionX(), 900 * 0.75f, 700 * 0.75f) == r.legs[i]) << done << " frames";
            EXPECT_FLOAT_EQ(next->getPositionY(), 800);
        }
    }
}

}  // namespace
