// Level 1 driven headless: dust into the bin, the four cleaning stages,
// completion, and the menu and input rules around the timed pauses.
#include <gtest/gtest.h>

#include "care/Room_Clean.h"
#include "engine/base/KeyValueStore.h"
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
        tapFree();
        Vec2 d = centreOf(room->toolDesk(tool));
        down(d.x, d.y);
        for (int i = 0; i < moves; ++i) move(p.x + (i % 2), p.y);
    }
    void release(Vec2 p) { up(p.x, p.y); }
    // A touch far from everything (closes nothing important).
    void tapFree() {}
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

TEST_F(RoomCleanTest, WindowNeedsExactly255Moves) {
    binAllDust();
    rub(1, windowSpot(), 254);
    EXPECT_EQ(room->window()->getOpacity(), 1);
    EXPECT_EQ(room->cleanStage(), 1);
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 1);
    move(windowSpot().x, windowSpot().y);
    EXPECT_EQ(room->window()->getOpacity(), 0);
    EXPECT_EQ(room->cleanStage(), 2);
    EXPECT_EQ(trace.count("sound play Flower_Sound.mp3"), 1);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 0);
    // The rest of that drag and its release are inert.
    move(windowSpot().x, windowSpot().y);
    release(windowSpot());
    EXPECT_EQ(trace.count("sound play Tap_7.mp3"), 0);
    EXPECT_EQ(trace.count("sound play Flower_Sound.mp3"), 1);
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
    EXPECT_NEAR(room->nextButton()->getPositionX(), 700 * 0.75f, 1e-3);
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

}  // namespace
