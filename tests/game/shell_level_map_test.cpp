// Level map: unlock table, wobble legs, glide, taps, home and back.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// Opens the level map without going through the launch, then checks its layout, its motion on the
// virtual clock and what each tap does. Unlock flags and the random seed have to be set before
// openMap(), because the map reads both while it is built or starts moving. Tests that tap usually
// wait five seconds first, so that the opening glide has ended and the buttons stand still, and
// clear the trace so that only the tap's effects are counted.
class LevelMapTest : public testing_support::GameTest {
protected:
    Level_Screen* map = nullptr;
    void openMap() {
        director().runWithScene(Level_Screen::createScene());
        map = layer<Level_Screen>();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(map, nullptr);
    }
};

TEST_F(LevelMapTest, LockedLevelsShowLocksAndUnlockedOnesTheirImage) {
    UNLOCK_LVL_3 = 1;
    openMap();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        bool open = n == 1 || n == 3;
        std::string want = (open ? "Level_" : "Lock_Level_") + std::to_string(n) + ".png";
        EXPECT_EQ(map->levelButton(n)->getNormalImage()->getFileName(), want);
    }
    EXPECT_EQ(hostCalls("showInterstitial"), 1);
}

TEST_F(LevelMapTest, ButtonsStandOnThePathInsideTheScrolledContainer) {
    // Entry 0 is filler so that path[n] belongs to level n. Only x is scaled to the window: level
    // 1 stands at 676 * 0.75 = 507, with y still 123.
    const Vec2 path[11] = {{},         {676, 123}, {479, 237}, {315, 352},  {496, 483},  {310, 634},
                           {508, 785}, {339, 950}, {518, 1096}, {359, 1256}, {503, 1402}};
    openMap();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        ImageButton* b = map->levelButton(n);
        EXPECT_EQ(b->getParent(), map->scrollView()->getInnerContainer());
        EXPECT_EQ(b->getPosition(), Vec2(path[n].x * 0.75f, path[n].y));
        EXPECT_FLOAT_EQ(b->getScaleX(), 0.75f);
    }
    EXPECT_EQ(map->homeButton()->getPosition(), Vec2(70 * 0.75f, 70));
    EXPECT_FLOAT_EQ(map->scrollView()->getInnerContainerSize().height, 1771);
}

TEST_F(LevelMapTest, GlidesToTheBottomOverFiveSeconds) {
    openMap();
    // The container starts below zero, showing the top of the map, and rises to 0, where the
    // bottom shows.
    float top = map->scrollView()->getInnerContainer()->getPositionY();
    EXPECT_LT(top, 0);
    seconds(2.5);
    float mid = map->scrollView()->getInnerContainer()->getPositionY();
    EXPECT_GT(mid, top);
    EXPECT_LT(mid, 0);
    seconds(2.5);
    EXPECT_NEAR(map->scrollView()->getInnerContainer()->getPositionY(), 0, 0.5);
}

TEST_F(LevelMapTest, WobbleStartsTowardsTheTableSignWithLegsOfOneToThreeSeconds) {
    Random::seed(42);
    openMap();
    // Half a second is shorter than the shortest leg of one second, so no button can have turned
    // back and the sign still shows its first direction.
    frames(30);
    for (int n = 1; n <= 10; ++n) {
        float r = map->levelButton(n)->getRotation();
        if (n % 2 == 1)
            EXPECT_GT(r, 0) << n;
        else
            EXPECT_LT(r, 0) << n;
    }
    // Every leg ends within 3 s: by then each button has reached +-5.
    float extreme[11] = {};
    for (int i = 0; i < 180; ++i) {
        frames(1);
        for (int n = 1; n <= 10; ++n)
            extreme[n] = std::max(extreme[n], std::fabs(map->levelButton(n)->getRotation()));
    }
    // Sampled per frame: the turn back may start inside the frame of the peak.
    for (int n = 1; n <= 10; ++n) EXPECT_NEAR(extreme[n], 5.0f, 0.2f) << n;
}

TEST_F(LevelMapTest, SameSeedSameLegs) {
    // The seed is set before the map is opened, since the legs are drawn from the generator from
    // then on. Resetting the director first removes the previous map, so each call measures a
    // fresh one.
    auto rotationsAfter = [&](std::uint32_t seed) {
        director().reset();
        Random::seed(seed);
        openMap();
        seconds(1.3);
        std::vector<float> r;
        for (int n = 1; n <= 10; ++n) r.push_back(map->levelButton(n)->getRotation());
        return r;
    };
    EXPECT_EQ(rotationsAfter(7), rotationsAfter(7));
    // A different seed must give different angles; otherwise the equality above would also hold
    // for fixed legs.
    EXPECT_NE(rotationsAfter(7), rotationsAfter(8));
}

TEST_F(LevelMapTest, LockedLevelTapChangesSelectionOnly) {
    openMap();
    seconds(5);
    trace.clear();
    tapNode(map->levelButton(2));
    EXPECT_EQ(map->selectedLevel(), 2);
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_FALSE(director().inTransition());
}

// What each map button must open, written out here rather than read from the
// level table, so that a level losing its scene fails. A level's row turns
// `built` when its scene is wired into the game.
struct LevelRow {
    int level;
    const char* sceneClass;
    bool built;
};
const LevelRow kLevels[] = {
    {1, "Room_Clean", true},    {2, "Foot_Spa", true},    {3, "Leg_Spa", true},
    {4, "HandWashScene", true}, {5, "Arm_Spa", true},     {6, "Back_Spa", true},
    {7, "HairSpa", true},      {8, "SpaScene", true},     {9, "MakeUpScene", true},
    {10, "DressUpScene", true},
};

TEST_F(LevelMapTest, UnlockTableForAllTenLevels) {
    // Built and unlocked: both sounds in one frame, the burst at the button,
    // a 1.0 s fade into that level's scene. Unbuilt and unlocked: a log line
    // and nothing else. Locked: nothing.
    for (const LevelRow& row : kLevels) {
        const int n = row.level;
        for (bool unlocked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "level " << n << (unlocked ? " unlocked" : " locked"));
            // The flag is written for the locked case too, because level 1 is open after a reset
            // and would otherwise never be tried locked.
            resetGameState();
            *unlockFlag(n) = unlocked ? 1 : 0;
            director().reset();
            openMap();
            seconds(5);
            trace.clear();
            LogCapture logs;
            tapNode(map->levelButton(n));
            // The trailing space keeps "Level 1 " from matching a line about level 10.
            const bool logged = logs.contains("Level " + std::to_string(n) + " ");
            if (!unlocked || !row.built) {
                // An unlocked level gets here only when it is unbuilt, so a log line is expected
                // exactly when the level is unlocked.
                EXPECT_EQ(logged, unlocked);
                EXPECT_EQ(trace.count("sound play"), 0);
                EXPECT_EQ(trace.count("scene "), 0);
                EXPECT_FALSE(director().inTransition());
                // Waiting before the comparison catches a scene change that would start late; the
                // same map object must still be running.
                settle();
                EXPECT_EQ(layer<Level_Screen>(), map);
                continue;
            }
            EXPECT_FALSE(logged);
            auto plays = trace.matching("sound play");
            ASSERT_EQ(plays.size(), 2u);
            EXPECT_EQ(plays[0].rfind("sound play Click_1.mp3", 0), 0u);
            EXPECT_EQ(plays[1].rfind("sound play Lvl_S" + std::to_string(n) + ".mp3", 0), 0u);
            Node* burst = nullptr;
            for (Node* c : map->scrollView()->getInnerContainer()->getChildren())
                if (dynamic_cast<ParticleSystem*>(c)) burst = c;
            ASSERT_NE(burst, nullptr);
            EXPECT_EQ(burst->getPosition(), map->levelButton(n)->getPosition());
            EXPECT_EQ(burst->getLocalZOrder(), 5);
            // The whole list is compared, so the tap must create exactly one scene, and it does so
            // before the fade has ended.
            EXPECT_EQ(trace.matching("scene "), std::vector<std::string>{std::string("scene ") + row.sceneClass});
            // 0.9 s and then 0.1 s bracket the end of the 1.0 s fade.
            seconds(0.9);
            EXPECT_TRUE(director().inTransition());
            seconds(0.1);
            EXPECT_FALSE(director().inTransition());
            Scene* running = director().runningScene();
            ASSERT_FALSE(running->getChildren().empty());
            EXPECT_STREQ(running->getChildren().front()->className(), row.sceneClass);
        }
    }
}

TEST_F(LevelMapTest, HomeButtonAndBackKey) {
    openMap();
    seconds(5);
    tapNode(map->homeButton());
    EXPECT_EQ(trace.count("sound play Click_2.mp3"), 1);
    // At 0.6 s a half-second fade would be over, which tells the button's fade apart from the
    // shorter one of the back key below.
    seconds(0.6);
    EXPECT_TRUE(director().inTransition());  // a 1.0 s fade
    settle();
    EXPECT_NE(layer<HelloWorld>(), nullptr);

    director().replaceScene(Level_Screen::createScene(), 0);
    frames(1);
    trace.clear();
    backKey();
    seconds(0.5);
    EXPECT_FALSE(director().inTransition());
    EXPECT_NE(layer<HelloWorld>(), nullptr);
    EXPECT_EQ(trace.count("sound play"), 0);
}

TEST_F(LevelMapTest, EachBuildAsksForOneInterstitial) {
    openMap();
    backKey();
    backKey();  // ignored during the fade
    settle();
    director().replaceScene(Level_Screen::createScene(), 0.5f);
    settle();
    // Two builds of the map give two requests; the visit to HelloWorld between them adds none.
    EXPECT_EQ(hostCalls("showInterstitial"), 2);
}

}  // namespace
