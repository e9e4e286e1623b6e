// Level 1 driven headless: dust into the bin, the four cleaning stages,
// completion, and the menu and input rules around the timed pauses.
#include <gtest/gtest.h>

#include "care/Room_Clean.h"
#include "engine/base/KeyValueStore.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class RoomCleanTest : public testing_support::GameTest {
protected:
    Room_Clean* room = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        director().runWithScene(Room_Clean::createScene());
        room = layer<Room_Clean>();
        ASSERT_NE(room, nullptr);
        seconds(0.5);  // the menu fold-in
    }
    Vec2 binCentre() const { return {82 * 0.75f, 172}; }

    // Drags dust piece k onto the bin and waits out the jump.
    void binPiece(int k) {
        Vec2 c = centreOf(room->dustPiece(k));
        down(c.x, c.y);
        ASSERT_EQ(room->activeTool(), k);
        move(binCentre().x, binCentre().y);
        seconds(1.0);
        up(binCentre().x, binCentre().y);
    }
    void binAllDust() {
        for (int k = 1; k <= 7; ++k) binPiece(k);
    }
    // Picks the stage's desk tool and moves the finger `moves` times at p.
    void rub(int tool, Vec2 p, int moves) {
        Vec2 d = centreOf(room->toolDesk(tool));
        down(d.x, d.y);
        stroke(p, moves);
    }
    void release(Vec2 p) { up(p.x, p.y); }
    // Finger points whose hit box covers each target.
    static Vec2 windowSpot() { return {190, 800}; }
    Vec2 spotFor(Sprite* target, int tool) const {
        Vec2 c = centreOf(target);
        if (tool == 4) return c + Vec2(30, 200);  // probe sits at finger + (-40, -200) design
        return c + Vec2(48, -64);                 // held image hangs left of and above the finger
    }
    void cleanWindow() {
        rub(1, windowSpot(), 255);
        release(windowSpot());
    }
    void cleanStage(int tool, std::initializer_list<Sprite*> targets) {
        for (Sprite* t : targets) {
            Vec2 p = spotFor(t, tool);
            rub(tool, p, t->getOpacity());
            release(p);
        }
    }
    void cleanEverything() {
        binAllDust();
        cleanWindow();
        cleanStage(2, {room->wallStain(1), room->wallStain(2), room->wallStain(3)});
        cleanStage(3, {room->web(1), room->web(2)});
        cleanStage(4, {room->groundDust(1), room->groundDust(2), room->water(1), room->water(2)});
    }
};

TEST_F(RoomCleanTest, FreshSceneShowsTheRoomAndTheGlidingHint) {
    EXPECT_EQ(room->cleanStage(), 0);
    EXPECT_FALSE(room->toolDesk(1)->isVisible());
    EXPECT_EQ(trace.count("scene Room_Clean"), 1);
    frames(1);
    Vec2 p = room->hintHand()->getPosition();
    EXPECT_GT(p.x, 83 * 0.75f);
    EXPECT_LT(p.x, 226 * 0.75f);
}

TEST_F(RoomCleanTest, BuildPlacesEverySpriteOfTheRoom) {
    struct Row {
        const char* what;
        Sprite* sprite;
        const char* image;
        Vec2 design;
        Vec2 anchor;
        int z;
        bool visible;
    };
    const Vec2 centre{0.5f, 0.5f}, corner{0, 0}, hang{1, 0};
    const Row rows[] = {
        {"background", findSprite(room, "Room_BG.png"), "Room_BG.png", {384, 512}, centre, 0, true},
        {"bin 1", room->binLayer(1), "RC_Dustbin_1.png", {79, 116}, centre, 4, true},
        {"bin 2", room->binLayer(2), "RC_Dustbin_2.png", {79, 116}, centre, 4, true},
        {"bin 3", room->binLayer(3), "RC_Dustbin_3.png", {79, 116}, centre, 5, true},
        {"panel", findSprite(room, "RC_Panel.png"), "RC_Panel.png", {470, -20}, {0.5f, 0}, 6, false},
        {"window", room->window(), "RC_Window.png", {195, 837}, centre, 2, true},
        {"stain 1", room->wallStain(1), "RC_Wall_Color_1.png", {297, 606}, centre, 2, true},
        {"stain 2", room->wallStain(2), "RC_Wall_Color_2.png", {127, 640}, centre, 2, true},
        {"stain 3", room->wallStain(3), "RC_Wall_Color_3.png", {653, 776}, centre, 2, true},
        {"water 1", room->water(1), "RC_Water_1.png", {252, 249}, centre, 2, true},
        {"water 2", room->water(2), "RC_Water_2.png", {459, 205}, centre, 2, true},
        {"ground dust 1", room->groundDust(1), "RC_Ground_Dust_1.png", {601, 290}, centre, 2, true},
        {"ground dust 2", room->groundDust(2), "RC_Ground_Dust_2.png", {369, 293}, centre, 2, true},
        {"web 1", room->web(1), "RC_Web_1.png", {482, 563}, centre, 2, true},
        {"web 2", room->web(2), "RC_Web_2.png", {129, 490}, centre, 2, true},
        {"dust 1", room->dustPiece(1), "RC_Dust_1.png", {377, 466}, centre, 2, true},
        {"dust 7", room->dustPiece(7), "RC_Dust_7.png", {313, 313}, centre, 2, true},
        {"arrow 1", room->hintArrow(1), "Arrow_Right.png", {5000, 5000}, corner, 50, true},
        {"desk 1", room->toolDesk(1), "RC_Desk_T1.png", {267, 61}, centre, 6, false},
        {"desk 2", room->toolDesk(2), "RC_Desk_T2.png", {377, 60}, centre, 6, false},
        {"desk 3", room->toolDesk(3), "RC_Desk_T3.png", {503, 63}, centre, 6, false},
        {"desk 4", room->toolDesk(4), "RC_Desk_T4.png", {614, 59}, centre, 6, false},
        {"held 1", room->heldTool(1), "RC_Up_T1.png", {2000, 2000}, hang, 6, true},
        {"held 3", room->heldTool(3), "RC_Up_T3.png", {2000, 2000}, hang, 6, true},
        {"held 4", room->heldTool(4), "RC_Up_T4.png", {2000, 2000}, centre, 6, true},
        {"next", room->nextButton(), "next.png", {1000, 800}, centre, 200, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.sprite, nullptr);
        EXPECT_EQ(r.sprite->getFileName(), r.image);
        EXPECT_EQ(r.sprite->getPosition(), Vec2(r.design.x * 0.75f, r.design.y));
        EXPECT_EQ(r.sprite->getAnchorPoint(), r.anchor);
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(r.sprite->isVisible(), r.visible);
        EXPECT_EQ(r.sprite->getOpacity(), 255);
    }
    EXPECT_EQ(room->hintHand()->getAnchorPoint(), Vec2(0.1f, 0.9f));
    EXPECT_EQ(room->hintHand()->getLocalZOrder(), 100);
    // Only the first desk tool, the arrows and the next button pulse.
    seconds(0.25);
    EXPECT_GT(room->toolDesk(1)->getScaleX(), 0.75f);
    EXPECT_GT(room->hintArrow(3)->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(room->toolDesk(2)->getScaleX(), 0.75f);
    EXPECT_LT(room->nextButton()->getScaleY(), 1.0f);
}

TEST_F(RoomCleanTest, RoomMenuVariantSitsLowAndClicks) {
    const float spotY[4] = {300, 180, 60, -60};
    Vec2 centre{576 / 2.0f, 512};
    EXPECT_EQ(room->menuItem(0)->getParent()->getLocalZOrder(), 10);
    Vec2 settings = centre + Vec2(-320 * 0.75f, spotY[0]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(room->menuItem(i)->getScaleX(), (0.75f + 1) / 2);
        EXPECT_FLOAT_EQ(room->menuItem(i)->getScaleY(), (0.75f + 1) / 2);
        EXPECT_EQ(centreOf(room->menuItem(i)), settings);  // folded onto the settings button
    }
    tap(settings.x, settings.y);
    EXPECT_EQ(trace.count("sound play Click_2.mp3"), 1);
    seconds(0.5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(centreOf(room->menuItem(i)), centre + Vec2(-320 * 0.75f, spotY[i])) << i;
    trace.clear();
    tapNode(room->menuItem(2));
    auto plays = trace.matching("sound play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].rfind("sound play Click_3.mp3", 0), 0u);
    EXPECT_EQ(MUSIC, 0);
}

TEST_F(RoomCleanTest, FinishedStageDesksShowAgainButDoNothing) {
    binAllDust();
    cleanWindow();
    ASSERT_EQ(room->cleanStage(), 2);
    EXPECT_TRUE(room->toolDesk(1)->isVisible());
    EXPECT_EQ(room->hintHand()->getPosition(), Vec2(377 * 0.75f, 60));
    trace.clear();
    tapNode(room->toolDesk(1));
    EXPECT_EQ(room->activeTool(), 0);
    EXPECT_EQ(trace.count("sound play Tap_1.mp3"), 0);
    Vec2 desk2 = centreOf(room->toolDesk(2));
    down(desk2.x, desk2.y);
    EXPECT_EQ(trace.count("sound play Tap_1.mp3"), 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(room->hintArrow(k)->getPosition(), room->wallStain(k)->getPosition()) << k;
    EXPECT_EQ(room->hintHand()->getPosition(), Vec2(5000000 * 0.75f, 5000000));
    up(desk2.x, desk2.y);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(room->hintArrow(k)->getPosition(), Vec2(5000 * 0.75f, 5000)) << k;
}

TEST_F(RoomCleanTest, WebArrowsAndTheFloorGlide) {
    binAllDust();
    cleanWindow();
    cleanStage(2, {room->wallStain(1), room->wallStain(2), room->wallStain(3)});
    Vec2 desk3 = centreOf(room->toolDesk(3));
    down(desk3.x, desk3.y);
    EXPECT_EQ(room->hintArrow(1)->getPosition(), Vec2(497 * 0.75f, 579));
    EXPECT_EQ(room->hintArrow(2)->getPosition(), Vec2(112 * 0.75f, 491));
    up(desk3.x, desk3.y);
    EXPECT_EQ(room->hintArrow(1)->getPosition(), Vec2(5000 * 0.75f, 5000));
    cleanStage(3, {room->web(1), room->web(2)});
    ASSERT_EQ(room->cleanStage(), 4);

    Vec2 desk4 = centreOf(room->toolDesk(4));
    down(desk4.x, desk4.y);
    EXPECT_EQ(room->hintArrow(1)->getPosition(), Vec2(692 * 0.75f, 266));
    seconds(2);
    EXPECT_NEAR(room->hintArrow(1)->getPositionX(), 219 * 0.75f, 1e-3);
    seconds(2);
    EXPECT_NEAR(room->hintArrow(1)->getPositionX(), 692 * 0.75f, 1e-3);
    move(700, 950);  // no floor target under the probe: the glide goes on
    seconds(0.5);
    EXPECT_LT(room->hintArrow(1)->getPositionX(), 692 * 0.75f);
    Vec2 p = spotFor(room->groundDust(1), 4);
    move(p.x, p.y);
    EXPECT_EQ(room->hintArrow(1)->getPosition(), Vec2(500000 * 0.75f, 500000));
    EXPECT_EQ(room->groundDust(1)->getOpacity(), 254);
    EXPECT_EQ(room->heldTool(4)->getPosition(), Vec2(p.x - 40 * 0.75f, p.y - 100));
}

TEST_F(RoomCleanTest, NextButtonComesInASecondAfterTheLastTargetWithBackInOut) {
    cleanEverything();
    // Frames after the move that cleans the last target.
    struct Sample {
        int frames;
        Leg leg;
    };
    const Sample samples[] = {{54, Leg::AtStart},   {66, Leg::BeforeStart}, {90, Leg::OnTheWay},
                              {120, Leg::AtEnd},    {180, Leg::AtEnd}};
    int done = 0;
    for (const Sample& s : samples) {
        frames(s.frames - done);
        done = s.frames;
        EXPECT_TRUE(legOf(room->nextButton()->getPositionX(), 1000 * 0.75f, 700 * 0.75f) == s.leg) << done;
        EXPECT_FLOAT_EQ(room->nextButton()->getPositionY(), 800);
    }
}

TEST_F(RoomCleanTest, DroppedDustGoesHomeWithItsSound) {
    Vec2 home = room->dustPiece(3)->getPosition();
    Vec2 c = centreOf(room->dustPiece(3));
    down(c.x, c.y);
    move(600, 900);
    EXPECT_FALSE(room->binLayer(3)->isVisible());
    up(600, 900);
    EXPECT_EQ(trace.count("sound play Tap_7.mp3"), 1);
    EXPECT_TRUE(room->binLayer(3)->isVisible());
    seconds(0.2);
    EXPECT_EQ(room->dustPiece(3)->getPosition(), home);
    EXPECT_EQ(room->activeTool(), 0);
}

TEST_F(RoomCleanTest, JumpPausesInputAndTheBackKeyAndLeavesNoStaleTouch) {
    Vec2 c = centreOf(room->dustPiece(1));
    down(c.x, c.y);
    move(binCentre().x, binCentre().y);
    EXPECT_EQ(trace.count("sound play Earring_Sound.mp3"), 1);
    up(binCentre().x, binCentre().y);  // lifted during the jump: no release
    EXPECT_EQ(trace.count("sound play Tap_7.mp3"), 0);
    backKey();
    Vec2 other = centreOf(room->dustPiece(2));
    tap(other.x, other.y);
    EXPECT_EQ(room->activeTool(), 1);
    seconds(1.0);
    EXPECT_EQ(room->activeTool(), 0);
    EXPECT_FALSE(director().inTransition());
    EXPECT_FLOAT_EQ(room->dustPiece(1)->getScaleX(), 0);
    move(300, 300);  // the old finger is gone: nothing moves
    EXPECT_EQ(room->activeTool(), 0);
    backKey();
    EXPECT_TRUE(director().inTransition());
}

TEST_F(RoomCleanTest, MenuAfterADustJumpOpensAndNeverRestarts) {
    binPiece(1);
    Vec2 settings = centreOf(room->menuItem(0));
    tap(settings.x, settings.y);
    EXPECT_FALSE(room->menuClosed());
    EXPECT_FALSE(director().inTransition());  // restart lay under the settings spot
    EXPECT_EQ(trace.count("sound play Click_2.mp3"), 1);
}

TEST_F(RoomCleanTest, SeventhPieceEndsTheDustStage) {
    binAllDust();
    EXPECT_EQ(room->cleanStage(), 1);
    EXPECT_TRUE(room->toolDesk(1)->isVisible());
    EXPECT_EQ(trace.count("sound play Velly_Sound.mp3"), 1);
    EXPECT_EQ(trace.count("sound play Vocal_S_"), 1);
}

// Every target of the four tool stages, in the order a player cleans them:
// it fades by one step a move, so exactly 255 moves clear it, however often
// the tool is lifted in between; lifting the tool over its target silences
// the work loop at once; the move that clears it gives its sound, and the
// last of a stage opens the next one.
TEST_F(RoomCleanTest, EveryTargetTakesExactly255MovesAndALiftStopsItsLoop) {
    struct Row {
        const char* what;
        int tool;
        Sprite* target;
        bool endsStage;
    };
    const Row rows[] = {
        {"window", 1, room->window(), true},
        {"stain 1", 2, room->wallStain(1), false},
        {"stain 2", 2, room->wallStain(2), false},
        {"stain 3", 2, room->wallStain(3), true},
        {"web 1", 3, room->web(1), false},
        {"web 2", 3, room->web(2), true},
        {"ground dust 1", 4, room->groundDust(1), false},
        {"ground dust 2", 4, room->groundDust(2), false},
        {"water 1", 4, room->water(1), false},
        {"water 2", 4, room->water(2), true},
    };
    binAllDust();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(room->cleanStage(), r.tool);
        const Vec2 p = r.tool == 1 ? windowSpot() : spotFor(r.target, r.tool);
        rub(r.tool, p, 100);
        const unsigned loop = unsigned(VocalSound);
        ASSERT_TRUE(audio().isPlaying(loop));
        trace.clear();
        release(p);  // lifted while over the target
        EXPECT_FALSE(audio().isPlaying(loop));
        EXPECT_EQ(VocalSoundFlag, 0);
        EXPECT_EQ(trace.count("sound play Tap_7.mp3"), 1);
        EXPECT_EQ(r.target->getOpacity(), 155);

        rub(r.tool, p, 154);
        EXPECT_EQ(r.target->getOpacity(), 1);
        EXPECT_EQ(room->cleanStage(), r.tool);
        EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 0);
        EXPECT_EQ(trace.count("sound play Flower_Sound.mp3"), 0);
        move(p.x, p.y);
        EXPECT_EQ(r.target->getOpacity(), 0);
        EXPECT_FALSE(audio().isPlaying(unsigned(VocalSound)));
        // The window has a stage sound of its own and no target sound.
        EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), r.tool == 1 ? 0 : 1);
        EXPECT_EQ(trace.count("sound play Flower_Sound.mp3"), r.endsStage ? 1 : 0);
        EXPECT_EQ(room->cleanStage(), r.endsStage ? r.tool + 1 : r.tool);
        // Once the stage is over, the rest of that drag and its release are
        // inert (within a stage a further move could reach a neighbour).
        trace.clear();
        if (r.endsStage) move(p.x, p.y);
        release(p);
        EXPECT_EQ(trace.count("sound play Tap_7.mp3"), r.endsStage ? 0 : 1);
        EXPECT_EQ(trace.count("sound play Flower_Sound.mp3"), 0);
    }
    EXPECT_EQ(room->cleanStage(), 5);
}

TEST_F(RoomCleanTest, OverlappingStainsFadeOneAtATimeAndDropsKeepProgress) {
    binAllDust();
    cleanWindow();
    Vec2 both{200, 600};  // the probe meets stains 1 and 2
    trace.clear();
    rub(2, both, 10);
    EXPECT_EQ(room->wallStain(1)->getOpacity(), 245);
    EXPECT_EQ(room->wallStain(2)->getOpacity(), 255);
    move(700, 100);  // off every stain: the loop stops
    EXPECT_EQ(trace.count("sound stop"), 1);
    release({700, 100});
    EXPECT_EQ(room->wallStain(1)->getOpacity(), 245);
    rub(2, both, 245);
    EXPECT_EQ(room->wallStain(1)->getOpacity(), 0);
    EXPECT_FALSE(room->hintArrow(1)->isVisible());
    move(both.x, both.y);
    EXPECT_EQ(room->wallStain(2)->getOpacity(), 254);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 1);
}

TEST_F(RoomCleanTest, CompletionUnlocksLevelTwoOnceAndSurvivesARelaunch) {
    cleanEverything();
    EXPECT_EQ(room->cleanStage(), 5);
    backKey();  // input paused for the second before completion
    EXPECT_FALSE(director().inTransition());
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_2_KEY 1"), 0);
    seconds(1.0);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_2_KEY 1"), 1);
    EXPECT_EQ(UNLOCK_LVL_2, 1);
    seconds(1.0);
    // The menu is dead for good.
    Vec2 settings = centreOf(room->menuItem(0));
    tap(settings.x, settings.y);
    EXPECT_TRUE(room->menuClosed());
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_2_KEY"), 1);
}

TEST_F(RoomCleanTest, NextButtonAnswersOnceAndLeadsToTheMapWithLevelTwoOpen) {
    cleanEverything();
    seconds(2.5);
    Vec2 next = centreOf(room->nextButton());
    tap(next.x, next.y);
    tap(next.x, next.y);  // during the fade: ignored
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 10);  // 9 targets + the button
    settle();
    Level_Screen* map = layer<Level_Screen>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(hostCalls("showInterstitial"), 1);
    EXPECT_EQ(map->levelButton(2)->getNormalImage()->getFileName(), "Level_2.png");
}

TEST_F(RoomCleanTest, LeavingMidRubStopsTheLoop) {
    binAllDust();
    rub(1, windowSpot(), 5);
    unsigned id = unsigned(VocalSound);
    ASSERT_TRUE(audio().isPlaying(id));
    backKey();
    EXPECT_FALSE(audio().isPlaying(id));
    EXPECT_EQ(VocalSoundFlag, 0);
}

TEST_F(RoomCleanTest, BackgroundPausesTheWorkLoopAndTheReturnResumesTheSameOne) {
    binAllDust();
    rub(1, windowSpot(), 50);
    const unsigned loop = unsigned(VocalSound);
    ASSERT_TRUE(audio().isLooping(loop));
    GameApplication* app = gameNativeEntry();
    app->applicationDidEnterBackground();
    EXPECT_TRUE(audio().isPaused(loop));
    seconds(2);  // no frame runs while away
    EXPECT_TRUE(audio().isPaused(loop));
    app->applicationWillEnterForeground();
    EXPECT_FALSE(audio().isPaused(loop));
    // The drag goes on where it was, with the same loop, and ends it.
    stroke(windowSpot(), 205);
    EXPECT_EQ(room->cleanStage(), 2);
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 1);
    EXPECT_FALSE(audio().isPlaying(loop));
}

TEST_F(RoomCleanTest, SoundOffAndOnFromTheMenuWhileTheLoopPlays) {
    binAllDust();
    rub(1, windowSpot(), 20);
    const unsigned loop = unsigned(VocalSound);
    ASSERT_TRUE(audio().isPlaying(loop));
    // A second finger works the menu while the first keeps rubbing.
    auto tapWithSecondFinger = [&](const Node* node) {
        Vec2 c = centreOf(node);
        down(c.x, c.y, 1);
        frames(1);
        up(c.x, c.y, 1);
        frames(1);
    };
    tapWithSecondFinger(room->menuItem(0));
    seconds(0.5);
    tapWithSecondFinger(room->menuItem(2));
    ASSERT_EQ(MUSIC, 0);
    EXPECT_TRUE(audio().isPlaying(loop));  // silenced, not stopped
    EXPECT_FLOAT_EQ(audio().effectVolume(loop), 0);
    trace.clear();
    stroke(windowSpot(), 10);
    EXPECT_EQ(room->window()->getOpacity(), 225);  // the work goes on unheard
    release(windowSpot());
    EXPECT_FALSE(audio().isPlaying(loop));  // stopping does not ask whether sound is on
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_EQ(trace.count("sound play"), 0);

    EXPECT_FALSE(room->menuClosed());  // a lift closes nothing
    tapNode(room->menuItem(2));
    ASSERT_EQ(MUSIC, 1);
    rub(1, windowSpot(), 2);
    const unsigned again = unsigned(VocalSound);
    EXPECT_NE(again, loop);
    EXPECT_GT(audio().effectVolume(again), 0);
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 1);
    release(windowSpot());
}

TEST_F(RoomCleanTest, SecondFingerDuringTheDustStage) {
    // The scene keeps one touch point and no finger identity.
    Vec2 one = centreOf(room->dustPiece(1));
    down(one.x, one.y);
    move(450, 600);
    ASSERT_EQ(room->activeTool(), 1);
    // A second finger on the bare floor picks nothing; its moves drag the
    // held piece too, and its lift drops it home.
    down(300, 800, 1);
    EXPECT_EQ(room->activeTool(), 1);
    move(320, 780, 1);
    EXPECT_EQ(room->dustPiece(1)->getPosition(), Vec2(320, 780));
    up(320, 780, 1);
    EXPECT_EQ(room->activeTool(), 0);
    seconds(0.2);
    EXPECT_EQ(room->dustPiece(1)->getPosition(), Vec2(377 * 0.75f, 466));
    move(400, 400);  // the first finger now holds nothing
    up(400, 400);
    EXPECT_EQ(room->dustPiece(1)->getPosition(), Vec2(377 * 0.75f, 466));
    EXPECT_EQ(trace.count("sound play Tap_7.mp3"), 1);

    // A second finger on another piece takes that one over; the piece let
    // go of stays where it was and can still be binned.
    down(one.x, one.y);
    move(450, 600);
    Vec2 two = centreOf(room->dustPiece(2));
    down(two.x, two.y, 1);
    EXPECT_EQ(room->activeTool(), 2);
    move(binCentre().x, binCentre().y);  // the first finger drags piece 2 into the bin
    seconds(1.0);
    up(binCentre().x, binCentre().y);
    up(two.x, two.y, 1);
    EXPECT_FLOAT_EQ(room->dustPiece(2)->getScaleX(), 0);
    EXPECT_EQ(room->dustPiece(1)->getPosition(), Vec2(450, 600));
    EXPECT_EQ(room->activeTool(), 0);
    binAllDust();
    EXPECT_EQ(room->cleanStage(), 1);
}

TEST_F(RoomCleanTest, RestartFromTheMenuOpensAFreshRoom) {
    binAllDust();
    rub(1, windowSpot(), 30);
    release(windowSpot());
    ASSERT_EQ(room->cleanStage(), 1);
    tapNode(room->menuItem(0));
    seconds(0.5);
    trace.clear();
    tapNode(room->menuItem(3));
    EXPECT_EQ(trace.count("sound play Click_3.mp3"), 1);
    seconds(0.5);
    Room_Clean* fresh = layer<Room_Clean>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, room);
    EXPECT_EQ(trace.count("scene Room_Clean"), 1);
    room = fresh;
    seconds(0.5);  // the fold-in
    EXPECT_EQ(room->cleanStage(), 0);
    EXPECT_EQ(room->activeTool(), 0);
    EXPECT_EQ(room->window()->getOpacity(), 255);
    EXPECT_FALSE(room->toolDesk(1)->isVisible());
    EXPECT_TRUE(room->menuClosed());
    for (int k = 1; k <= 7; ++k) EXPECT_FLOAT_EQ(room->dustPiece(k)->getScaleX(), 0.75f) << k;
    EXPECT_EQ(room->dustPiece(1)->getPosition(), Vec2(377 * 0.75f, 466));
    // The new copy plays through from the start.
    binAllDust();
    EXPECT_EQ(room->cleanStage(), 1);
}

}  // namespace
