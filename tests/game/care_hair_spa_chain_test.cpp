// The hair-spa chain played headless: the strict order of the eight steps,
// the bubble rounds, the opacity ramps and their exact ends, the desk pages,
// releases, the work loops, and the completion with its one save.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/KeyValueStore.h"
#include "hair_spa_fixture.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"
#include "shell/Sounds.h"

using namespace engine;
using namespace hair_test;

namespace {

// Plays the steps through simulated touches and reads the outcome from two places: the scene's own
// state and the trace of sounds and saves. The tests lean on helpers from the fixture, where
// playTo(n) finishes the steps up to n and leaves n + 1 as the current one. Many tests clear the
// trace after that, so that their counts cover just the part being tested.
class HairChainTest : public HairSpaTest {
protected:
    // Counts the particle systems directly under the scene whose z is 100. The z is what tells a
    // burst from the shower sprays, which lie at 10 when parked and at 200 when in use.
    int countBursts() const {
        int n = 0;
        for (Node* c : hair->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(c); p && p->getLocalZOrder() == 100) ++n;
        return n;
    }
    // Where the hand rests once it has slid down: y -600 in design units.
    void expectHandDown(int step, float x) {
        // x is already in screen units and is compared as it stands, while y needs no conversion.
        // Callers pass the x the hand had before its slide, so this also proves that it went
        // straight down.
        EXPECT_EQ(hair->tool(step).held->getPosition(), Vec2(x, -600)) << "hand of step " << step;
    }
};

TEST_F(HairChainTest, LaterAndEarlierToolsDoNothingOutOfTurn) {
    // Turns to the tool's page first, so that the icon is within reach and a refusal comes from
    // the order of steps and not from a missed touch. The trace is cleared after the page turn,
    // which keeps earlier sounds out of the counts. The strokes then show that a refused tool does
    // no work either.
    auto tryTool = [this](int step, Vec2 over) {
        goToPage(pageOf(step));
        trace.clear();
        pick(step);
        EXPECT_EQ(hair->activeTool(), 0) << "tool " << step;
        stroke(over, 3);
        lift(over);
        EXPECT_EQ(trace.count("sound play Spa_"), 0) << "tool " << step;
        EXPECT_EQ(trace.count("sound play Shower.mp3"), 0);
        EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), 0);
    };
    const Vec2 hairPoint = oldHairCentre();
    // Tool 1 is left out because it is the one whose turn it is. The towel is tried over the face
    // dust, where it would do its work, and the others over the hair, so that each refusal is
    // tested at a spot that matters.
    for (int step = 2; step <= 8; ++step) tryTool(step, step == 8 ? faceDustCentre() : hairPoint);
    EXPECT_EQ(hair->careStep(), 1);
    EXPECT_FALSE(hair->wetHair()->isVisible());
    EXPECT_FALSE(hair->finalHair()->isVisible());
    EXPECT_EQ(hair->newHair()->getOpacity(), 0);
    EXPECT_EQ(hair->hairDust()->getOpacity(), 255);

    playTo(4);
    // With step 5 current, this covers both directions: tools 1 to 4 are already used up, and 6 to
    // 8 are still to come.
    for (int step : {1, 2, 3, 4, 6, 7, 8}) tryTool(step, step == 8 ? faceDustCentre() : hairPoint);
    EXPECT_EQ(hair->careStep(), 5);
    EXPECT_EQ(hair->conditionerLayer()->getOpacity(), 0);
    EXPECT_TRUE(hair->oldHair()->isVisible());
}

TEST_F(HairChainTest, EachBubbleGrowsOnceAndTheFortiethEndsTheLather) {
    pick(1);
    EXPECT_EQ(hair->activeTool(), 1);
    EXPECT_EQ(hair->tool(1).held->getLocalZOrder(), 300);
    // Stops one short of the full count, so the checks below can show that 39 bubbles do not end
    // the step. Going back over them in reverse must add no sound, because a bubble that is
    // present does not grow a second time.
    for (int k = 1; k <= 39; ++k) to(spot(k));
    EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), 39);
    for (int k = 39; k >= 1; --k) to(spot(k));  // over grown bubbles again
    EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), 39);
    EXPECT_EQ(hair->careStep(), 1);
    EXPECT_FALSE(hair->bubbles().present(40));
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 0);

    to(spot(40));
    EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), 40);
    EXPECT_EQ(hair->careStep(), 2);
    EXPECT_EQ(hair->activeTool(), 0);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 1);
    EXPECT_EQ(trace.count("sound play Vocal_S_"), 1);
    EXPECT_EQ(countBursts(), 1);
    // Read before time moves on, because the end of the step sends the hand sliding down. The desk
    // icon's scale is saved on the next line for the same reason: stopping the pulse must leave it
    // at that value and not reset it.
    const float handX = hair->tool(1).held->getPositionX();
    float pulseScale = hair->tool(1).desk->getScaleX();
    seconds(0.5);
    EXPECT_FLOAT_EQ(hair->tool(1).desk->getScaleX(), pulseScale);  // kept where the pulse stood
    EXPECT_GT(hair->tool(2).desk->getScaleX(), kSx);               // the shower now pulses
    expectHandDown(1, handX);
    to(spot(1) + Vec2(30, 0));  // the finger stays down, but the step is over
    expectHandDown(1, handX);
    seconds(0.5);
    // The step ended on the touch of the last bubble, but growing takes time. Full scale is
    // therefore checked a whole second later, after the two waits of 0.5 s above.
    for (int k = 1; k <= 40; ++k) EXPECT_FLOAT_EQ(hair->bubbles().bubble(k)->getScaleX(), kSx) << k;
    lift();
}

TEST_F(HairChainTest, RinsePopsEachBubbleOnceWithWetHairAndEndsOnTheLast) {
    playTo(1);
    trace.clear();
    pick(2);
    // While in use, the shower head is raised to z 300 and its water to 200, both from 10 at rest.
    // The water is therefore drawn above the hair at 9 but below the head.
    EXPECT_EQ(hair->tool(2).held->getLocalZOrder(), 300);
    EXPECT_EQ(hair->spray(2)->getLocalZOrder(), 200);
    // The probe does the popping, and it sits away from the finger. showerFinger gives the finger
    // place that brings the probe onto the wanted spot, which the spray and probe positions below
    // confirm for bubble 39.
    for (int k = 1; k <= 39; ++k) to(showerFinger(spot(k)));
    EXPECT_FALSE(hair->tool(2).desk->isVisible());
    EXPECT_TRUE(hair->wetHair()->isVisible());
    EXPECT_EQ(hair->spray(2)->getPosition(), spot(39));
    EXPECT_EQ(hair->tool(2).probe->getPosition(), spot(39));
    EXPECT_EQ(trace.count("sound play Shower.mp3"), 1);  // started once, looping
    EXPECT_NE(trace.matching("sound play Shower.mp3")[0].find("loop=1"), std::string::npos);
    for (int k = 1; k <= 39; ++k) to(showerFinger(spot(k)));
    EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), 39);
    EXPECT_EQ(hair->careStep(), 2);

    // The id has to be read before the last bubble, because that same move both ends the step and
    // stops the loop.
    const unsigned loop = lastEffectId("Shower.mp3");
    to(showerFinger(spot(40)));
    EXPECT_EQ(hair->careStep(), 3);
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(loop)), 1);
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_TRUE(hair->tool(2).desk->isVisible());
    EXPECT_FALSE(hair->wetHair()->isVisible());
    // The finger is still down here: finishing the step puts the tool away by itself. The head and
    // probe return to the places they had at build, but the spray goes to 200000, not to the 20000
    // where it was first parked.
    EXPECT_EQ(hair->tool(2).held->getPosition(), screenAt({500000, 500000}));
    EXPECT_EQ(hair->tool(2).probe->getPosition(), screenAt({500000, 500000}));
    EXPECT_EQ(hair->spray(2)->getPosition(), Vec2(200000, 200000));
    lift();
    seconds(1.0);
    for (int k = 1; k <= 40; ++k) EXPECT_FLOAT_EQ(hair->bubbles().bubble(k)->getScaleX(), 0) << k;

    // The second lather uses the second bubble picture.
    goToPage(2);
    pick(3);
    // The bubbles were built with the first picture and the same 40 nodes are used again. Looking
    // at the first and the last one shows that the change covers both ends of the range.
    EXPECT_EQ(hair->bubbles().bubble(1)->getFileName(), "Hair_Spa_Bubble_2.png");
    EXPECT_EQ(hair->bubbles().bubble(40)->getFileName(), "Hair_Spa_Bubble_2.png");
}

TEST_F(HairChainTest, HairDustFadesOnlyUnderTheProbeAndStays) {
    playTo(1);
    pick(2);
    const Vec2 overDust = showerFinger(centreOf(hair->hairDust()));
    stroke(overDust, 10);
    // Each move over the dust takes off one unit of opacity: 255 - 10 = 245. The ten moves far
    // from the hair then leave it at 245, and so does the release.
    EXPECT_EQ(hair->hairDust()->getOpacity(), 245);
    stroke({500, 900}, 10);  // the probe far from the hair
    EXPECT_EQ(hair->hairDust()->getOpacity(), 245);
    lift();
    playTo(0);
    EXPECT_EQ(hair->hairDust()->getOpacity(), 245);
}

// One opacity ramp: the step, the work sound that loops during it, and the overlay's opacity
// before and after. The test divides the range by 255, so from and to must lie exactly 255 apart.
struct RampCase {
    int step;
    const char* loop;
    int from, to;
};

class HairRampTest : public HairChainTest, public ::testing::WithParamInterface<RampCase> {
protected:
    // Steps 5 and 6 work on the same layer, one fading the conditioner in and the other rinsing it
    // out. Step 7 fades in the new hair instead.
    Sprite* overlay() const {
        return GetParam().step == 7 ? hair->newHair() : hair->conditionerLayer();
    }
    Vec2 over() const {
        switch (GetParam().step) {
            case 5: return oldHairCentre();
            case 6: return showerFinger(oldHairCentre());
            default: return dryerOverHair();
        }
    }
};

TEST_P(HairRampTest, TakesExactly255MovesOverTheOldHair) {
    const RampCase& c = GetParam();
    playTo(c.step - 1);
    goToPage(pageOf(c.step));
    ASSERT_EQ(overlay()->getOpacity(), c.from);
    trace.clear();
    pick(c.step);
    stroke(over(), 254);
    // The division gives the change per move, 1 or -1, so 254 moves lead to 0 + 254 = 254 when
    // rising and to 255 - 254 = 1 when falling. One move is left in either case, and the step must
    // not have ended yet.
    EXPECT_EQ(overlay()->getOpacity(), c.from + (c.to - c.from) / 255 * 254);
    EXPECT_EQ(hair->careStep(), c.step);
    EXPECT_EQ(trace.count(std::string("sound play ") + c.loop), 1);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 0);
    const int before = overlay()->getOpacity();
    // Three moves away from the hair must not count towards the 255. If they did, the ramp would
    // be over before the single stroke below that is meant to finish it.
    stroke({560, 980}, 3);  // off the old hair
    EXPECT_EQ(overlay()->getOpacity(), before);
    stroke(over(), 1);
    EXPECT_EQ(overlay()->getOpacity(), c.to);
    EXPECT_EQ(hair->careStep(), c.step + 1);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 1);
    EXPECT_EQ(VocalSoundFlag, 0);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Ramps, HairRampTest,
                         ::testing::Values(RampCase{5, "Mask.mp3", 0, 255}, RampCase{6, "Shower.mp3", 255, 0},
                                           RampCase{7, "Dryer_SFX.mp3", 0, 255}));

TEST_F(HairChainTest, ConditionerLoopStopsOffTheHairAndStartsAgainOnIt) {
    playTo(4);
    goToPage(3);
    trace.clear();
    pick(5);
    stroke(oldHairCentre(), 2);
    const unsigned first = lastEffectId("Mask.mp3");
    // An id of 0 would mean that no loop had been started, and the stop check below would then be
    // looking for the wrong sound.
    ASSERT_NE(first, 0u);
    stroke({560, 980}, 1);
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(first)), 1);
    EXPECT_EQ(VocalSoundFlag, 0);
    stroke(oldHairCentre(), 1);
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 2);
    lift();
}

TEST_F(HairChainTest, DryerEndFadesTheOldHairAndPutsTheDryerBack) {
    playTo(6);
    goToPage(4);
    pick(7);
    EXPECT_EQ(hair->tool(7).desk->getLocalZOrder(), 300);
    stroke(dryerOverHair(), 255);
    EXPECT_EQ(hair->careStep(), 8);
    EXPECT_TRUE(hair->tool(7).desk->isVisible());
    EXPECT_EQ(hair->tool(7).held->getPosition(), screenAt({500000, 500000}));
    // The step moves on to 8 at once, while the old hair needs about a second to fade. It is still
    // partly there after 0.5 s and gone after 1 s, so the fade outlasts the step that began it.
    seconds(0.5);
    EXPECT_GT(hair->oldHair()->getOpacity(), 0);
    seconds(0.5);
    EXPECT_EQ(hair->oldHair()->getOpacity(), 0);
    lift();
}

TEST_F(HairChainTest, TowelEndsTheChainAndSavesLevelEightOnce) {
    playTo(7);
    goToPage(4);
    EXPECT_EQ(hair->tool(8).desk->getPosition(), screenAt({520, 30}));
    trace.clear();
    pick(8);
    EXPECT_EQ(trace.count("sound play Spa_Towel.mp3"), 1);
    to(faceDustCentre());
    // Step 0 means that nothing is left to do, which is why the towel no longer answers further
    // down. A single touch on the face dust is enough to get here, and the dust itself stays as it
    // was.
    EXPECT_EQ(hair->careStep(), 0);
    EXPECT_EQ(hair->activeTool(), 0);
    EXPECT_TRUE(hair->finalHair()->isVisible());
    EXPECT_FALSE(hair->oldHair()->isVisible());
    EXPECT_FALSE(hair->newHair()->isVisible());
    EXPECT_FALSE(hair->conditionerLayer()->isVisible());
    EXPECT_TRUE(hair->faceDust()->isVisible());
    EXPECT_EQ(hair->faceDust()->getOpacity(), 255);
    // The towel is put back 50 units to the right of its column at 520, in the middle of the drag.
    // The lift that follows must not move it again.
    EXPECT_EQ(hair->tool(8).desk->getPosition(), screenAt({570, 30}));
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 1);
    lift(faceDustCentre());
    EXPECT_EQ(hair->tool(8).desk->getPosition(), screenAt({570, 30}));

    // The desk no longer answers; the next button is still away.
    pick(8);
    to(faceDustCentre());
    lift();
    EXPECT_EQ(trace.count("sound play Spa_Towel.mp3"), 1);
    // This is the place the button will slide to: 700 design units become 525 at a ratio of 0.75.
    // A tap there now must start nothing, and nothing has been saved yet.
    tap(525, 800);
    EXPECT_FALSE(director().inTransition());
    EXPECT_EQ(trace.count("store set"), 0);

    seconds(1.0);
    EXPECT_EQ(trace.count("sound play level_complete.mp3"), 1);
    EXPECT_EQ(UNLOCK_LVL_8, 1);
    // Comparing the whole list checks the key, the value and that there was one write. The flush
    // count and the read below confirm that the value reached the store, and the later wait of 3 s
    // shows that no second save follows.
    ASSERT_EQ(trace.matching("store set"), std::vector<std::string>{"store set UNLOCK_LVL_8_KEY 1"});
    EXPECT_EQ(trace.count("store flush"), 1);
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_8_KEY"), 1);
    seconds(1.0);
    EXPECT_NEAR(hair->nextButton()->getPositionX(), 700 * kSx, 1e-3);
    EXPECT_FLOAT_EQ(hair->nextButton()->getPositionY(), 800);
    seconds(3.0);
    EXPECT_EQ(trace.count("store set"), 1);

    tapNode(hair->nextButton());
    EXPECT_EQ(trace.count("sound play Tap_2.mp3"), 1);
    settle();
    EXPECT_NE(layer<Level_Screen>(), nullptr);
}

TEST_F(HairChainTest, ArrowsSlideThePagesAndTheEndsStayPut) {
    tapNode(arrow(false));  // page 1: pulses, slides nothing
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 0);
    seconds(0.1);
    EXPECT_LT(arrow(false)->getScaleX(), kSx);
    EXPECT_EQ(hair->pager().index(), 0);
    EXPECT_EQ(arrow(false)->getOpacity(), 50);

    tapNode(arrow(true));
    tapNode(arrow(true));  // during the first slide: the next one starts at once
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 2);
    EXPECT_EQ(arrow(false)->getOpacity(), 255);
    seconds(0.6);
    // Two turns bring step 5 from 1018 to 250. Step 3 went from 1018 to 250 and on to -518, where
    // step 1 is already waiting: icons left of the current page share one column and do not move
    // further out with each turn.
    EXPECT_EQ(hair->tool(5).desk->getPosition(), screenAt({250, 30}));
    EXPECT_EQ(hair->tool(6).desk->getPosition(), screenAt({500, -10}));
    EXPECT_EQ(hair->tool(3).desk->getPosition(), screenAt({-518, 30}));
    EXPECT_EQ(hair->tool(1).desk->getPosition(), screenAt({-518, 30}));
    tapArrow(true);
    EXPECT_EQ(arrow(true)->getOpacity(), 100);
    EXPECT_EQ(hair->tool(8).desk->getPosition(), screenAt({520, 30}));
    tapArrow(true);  // page 4: nothing more
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 3);
    EXPECT_EQ(hair->pager().index(), 3);

    goToPage(1);
    // An arrow that reaches its end after a turn is dimmed to 100. The value of 50 belongs to the
    // freshly built scene and does not come back.
    EXPECT_EQ(arrow(false)->getOpacity(), 100);
    EXPECT_EQ(arrow(true)->getOpacity(), 255);
    // A stride of 7 visits steps 1 and 8, the first and last icons on the desk.
    for (int step = 1; step <= 8; step += 7)
        EXPECT_EQ(hair->tool(step).desk->getPosition(),
                  screenAt(step == 1 ? Vec2(250, 30) : Vec2(1288, 30)));
    EXPECT_EQ(hair->tool(7).desk->getPosition(), screenAt({1018, 30}));
}

TEST_F(HairChainTest, TapAndLiftWithoutMovingOnlyPutsThingsAway) {
    const float showerX = hair->tool(2).desk->getPositionX();
    pick(1);
    lift();
    EXPECT_EQ(hair->activeTool(), 0);
    seconds(0.5);
    expectHandDown(1, showerX);  // from its parking spot, under the shower
    EXPECT_EQ(hair->careStep(), 1);
    for (int k = 1; k <= 40; ++k) ASSERT_FALSE(hair->bubbles().present(k));

    playTo(7);
    goToPage(4);
    pick(8);
    lift();
    // The towel parks at 570 even though it did no work, so that place depends on the release and
    // not on a finished step.
    EXPECT_EQ(hair->tool(8).desk->getPosition(), screenAt({570, 30}));
    EXPECT_EQ(hair->careStep(), 8);
}

struct LeaveCase {
    int step;
    const char* loop;
};

class HairLeaveTest : public HairChainTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(HairLeaveTest, LeavingMidDragStopsTheWorkLoop) {
    const LeaveCase& c = GetParam();
    playTo(c.step - 1);
    goToPage(pageOf(c.step));
    pick(c.step);
    // Each tool works at a different offset from the finger, so the stroke is chosen by step: the
    // hand goes straight onto the hair, while the dryer and the shower need a converted place.
    stroke(c.step == 5 ? oldHairCentre() : c.step == 7 ? dryerOverHair() : showerFinger(oldHairCentre()), 3);
    const unsigned id = lastEffectId(c.loop);
    ASSERT_NE(id, 0u);
    // Makes sure the loop is really running. Otherwise the check for 0 after leaving would pass
    // without anything having been stopped.
    ASSERT_EQ(VocalSoundFlag, 1);
    backKey();  // the finger is still down
    settle();
    ASSERT_NE(layer<Level_Screen>(), nullptr);
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(id)), 1);
    EXPECT_EQ(VocalSoundFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(Loops, HairLeaveTest,
                         ::testing::Values(LeaveCase{2, "Shower.mp3"}, LeaveCase{5, "Mask.mp3"},
                                           LeaveCase{7, "Dryer_SFX.mp3"}));

// A lift the window lost (the finger comes down again) puts the shower away
// as a lift would: the loop stops and the water and wet hair go.
TEST_F(HairChainTest, ALostLiftPutsTheShowerAwayAndStopsItsLoop) {
    playTo(1);
    pick(2);
    stroke(showerFinger(oldHairCentre()), 3);
    const unsigned loop = lastEffectId("Shower.mp3");
    ASSERT_NE(loop, 0u);
    ASSERT_TRUE(hair->wetHair()->isVisible());
    // A second press with no lift in between stands for the lost one. All the checks that follow
    // come before the real lift at the end, so they describe what the press alone does.
    down(500, 900);
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(loop)), 1);
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_EQ(hair->activeTool(), 0);
    EXPECT_TRUE(hair->tool(2).desk->isVisible());
    EXPECT_FALSE(hair->wetHair()->isVisible());
    EXPECT_EQ(hair->spray(2)->getPosition(), Vec2(200000, 200000));
    lift();
}

TEST_F(HairChainTest, AStaleLoopIsStoppedNotRestartedAndSoundOffStillStops) {
    playTo(1);
    // A loop another scene left playing: the first move starts none, the
    // first release stops it.
    startWorkLoop("Mask.mp3");
    const unsigned stale = unsigned(VocalSound);
    trace.clear();
    pick(2);
    stroke(showerFinger(oldHairCentre()), 2);
    // The flag set by the earlier loop counts as a loop already running, so the shower starts none
    // of its own. The release then stops whichever id is stored in VocalSound, here the one from
    // before.
    EXPECT_EQ(trace.count("sound play Shower.mp3"), 0);
    lift();
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(stale)), 1);
    EXPECT_EQ(VocalSoundFlag, 0);

    // With sound off nothing plays and the last pickup sound is left alone,
    // but the work sound is still stopped.
    pick(2);
    lift();
    const unsigned pickup = unsigned(Idea_Sound);
    // The loop has to be started while sound is still on. Its id and the pickup's are saved now,
    // so that after the switch the trace can show one stopped and the other left alone.
    startWorkLoop("Mask.mp3");
    const unsigned loop = unsigned(VocalSound);
    tapNode(hair->menuItem(0));
    seconds(0.5);
    tapNode(hair->menuItem(2));
    ASSERT_EQ(MUSIC, 0);
    trace.clear();
    pick(2);
    stroke(showerFinger(spot(1)), 2);
    lift();
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(pickup)), 0);
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(loop)), 1);
    EXPECT_FALSE(hair->bubbles().present(1));  // popped all the same
}

}  // namespace
