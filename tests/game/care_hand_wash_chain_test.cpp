// The hand-wash chain played headless: the order of its steps, the shampoo
// squeezes and their timing, the rinse counts and the shower's own loop, the
// milk soak on the clock with its input pause, the towel and the nail
// cleaner with their one praise each, and the desk pages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "hand_wash_fixture.h"
#include "shell/GameState.h"

using namespace engine;
using namespace hand_test;

namespace {

using HandChainTest = HandWashTest;

// Each tool is picked while its step is not the current one, first at step 1 and again during the
// soak. A refused pick leaves activeTool() at 0 and plays no sound, even when the finger goes on
// to move over the hands.
TEST_F(HandChainTest, ToolsOutOfTurnDoNothing) {
    struct Try {
        int page;
        std::function<const Sprite*()> icon;
    };
    // Each row pairs an icon with the desk page that shows it, since a pick needs the icon on
    // screen. The shampoo is left out because it is the tool whose turn it is at step 1.
    const Try tries[] = {
        {1, [this] { return hand->shower().desk; }},      {2, [this] { return hand->towel().desk; }},
        {2, [this] { return hand->cleaner().desk; }},     {3, [this] { return hand->cream().desk; }},
        {3, [this] { return hand->shiner().desk; }},      {3, [this] { return hand->polish().desk; }},
        {3, [this] { return hand->firstPolishDesk(); }},
    };
    // Rows on skipPage are passed over. Pages count from 1 here, so 0 skips nothing and runs all
    // seven rows.
    auto tryAll = [&](int skipPage) {
        for (const Try& t : tries) {
            if (t.page == skipPage) continue;
            goToPage(t.page);
            // Cleared after the page turn, because the arrow's own tap sound would otherwise be
            // counted against the tool.
            trace.clear();
            pick(t.icon());
            EXPECT_EQ(hand->activeTool(), 0) << t.icon()->getFileName();
            stroke({300, 600}, 2);
            lift();
            EXPECT_EQ(trace.count("sound play"), 0) << t.icon()->getFileName();
        }
    };
    tryAll(0);
    EXPECT_EQ(hand->careStep(), 1);
    // The tries end on page 3, while washing needs the shampoo and shower of page 1.
    goToPage(1);
    washHands();
    // Soaking: neither the shampoo nor the shower answers any more.
    ASSERT_EQ(hand->careStep(), 0);
    for (const Sprite* icon : {hand->shampoo().desk, hand->shower().desk}) {
        pick(icon);
        EXPECT_EQ(hand->activeTool(), 0);
        lift();
    }
    tryAll(1);
    // The bowl still waits, so none of the refused picks has moved the chain on.
    EXPECT_EQ(hand->bowlWaiting(), 1);
}

// Positions are design coordinates, passed through screenAt() before they are compared.
struct SqueezeCase {
    Hand hand;
    Vec2 restsAt;
    Vec2 hintAt;
    // From the tap until the held shampoo is back on the desk.
    double parksAfter;
};

// Runs the same squeeze on either hand. Only the places and the parking time differ, so a change
// to one hand's timing shows up in that hand's case alone.
class ShampooSqueezeTest : public HandChainTest, public ::testing::WithParamInterface<SqueezeCase> {};

TEST_P(ShampooSqueezeTest, RestsOnTheHandUntilTheTapThenParks) {
    const SqueezeCase& c = GetParam();
    const CareTool& shampoo = hand->shampoo();
    pick(shampoo.desk);
    EXPECT_EQ(hand->activeTool(), 1);
    EXPECT_EQ(trace.count("sound play Spa_Shampoo.mp3"), 1);
    EXPECT_TRUE(hand->shampooArrow(kLeft)->isVisible());
    EXPECT_TRUE(hand->shampooArrow(kRight)->isVisible());
    // The offset is where the bottle's probe sits relative to the finger, so fingerFor() shifts
    // the finger until the probe, not the touch, lies on the hand's centre.
    to(fingerFor(centreOf(hand->handTarget(c.hand)), {-50, 130}));
    // Step 0 means that no step is open. It holds from the moment the shampoo settles on a hand
    // until it is parked again.
    EXPECT_EQ(hand->careStep(), 0);
    EXPECT_EQ(shampoo.held->getPosition(), screenAt(c.restsAt));
    EXPECT_FALSE(hand->shampooArrow(kLeft)->isVisible());
    to({300, 300});  // the rest of the drag leaves it on the hand
    lift();
    EXPECT_EQ(shampoo.held->getPosition(), screenAt(c.restsAt));
    // The squeeze value goes 0 while the bottle settles, 1 once it is tilted and ready for the
    // tap, then 100 after the tap.
    EXPECT_EQ(hand->shampooSqueeze(c.hand), 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(shampoo.held->getRotation(), -50);
    EXPECT_EQ(hand->shampooSqueeze(c.hand), 1);
    EXPECT_EQ(hand->hintHand()->getPosition(), screenAt(c.hintAt));

    trace.clear();
    tapNode(shampoo.held);
    EXPECT_EQ(trace.count("sound play Tap_7.mp3"), 1);
    EXPECT_EQ(hand->shampooSqueeze(c.hand), 100);
    EXPECT_EQ(hand->hintHand()->getPosition(), screenAt({5000000, 5000000}));
    // Brackets the parking time from both sides: for 1.0 the bottle must still rest at 0.9 s and
    // be gone by 1.05 s, for 0.7 the checks fall at 0.6 and 0.75 s.
    seconds(c.parksAfter - 0.1);
    EXPECT_EQ(shampoo.held->getPosition(), screenAt(c.restsAt));
    seconds(0.15);
    EXPECT_EQ(shampoo.held->getPosition(), screenAt({50000, 50000}));
    // The tilt has to be undone on parking, because the same held sprite serves the other hand
    // next.
    EXPECT_FLOAT_EQ(shampoo.held->getRotation(), 0);
    EXPECT_EQ(shampoo.held->getAnchorPoint(), Vec2(0, 1));
    EXPECT_TRUE(shampoo.desk->isVisible());
    // With one hand still bare the step falls back to 1, which lets the shampoo be picked again.
    EXPECT_EQ(hand->careStep(), 1);
    seconds(1.0);
    EXPECT_FLOAT_EQ(hand->bubble(c.hand)->getScaleX(), kSx);
    EXPECT_EQ(hand->bubble(c.hand)->getOpacity(), 255);

    // The same hand does not take the shampoo twice.
    pick(shampoo.desk);
    // Had the hand accepted it, the step would read 0 as it did above. It stays 1, the bottle
    // stays in the finger, and the release parks it.
    to(fingerFor(centreOf(hand->handTarget(c.hand)), {-50, 130}));
    EXPECT_EQ(hand->careStep(), 1);
    EXPECT_EQ(hand->activeTool(), 1);
    lift();
    EXPECT_EQ(shampoo.held->getPosition(), screenAt({50000, 50000}));
}

INSTANTIATE_TEST_SUITE_P(Hands, ShampooSqueezeTest,
                         ::testing::Values(SqueezeCase{HandWashScene::kLeft, {200, 650}, {327, 597}, 1.0},
                                           SqueezeCase{HandWashScene::kRight, {530, 670}, {656, 618}, 0.7}));

// Guards the condition that both hands count: one squeeze returns to step 1 with the shower still
// at rest, and only the second opens step 2 and starts its pulse.
TEST_F(HandChainTest, BothSqueezesEndTheShampooAndTheShowerPulses) {
    setShampoo(kLeft);
    squeeze(hand->shampoo());
    EXPECT_EQ(hand->careStep(), 1);
    EXPECT_FLOAT_EQ(hand->shower().desk->getScaleX(), kSx);
    setShampoo(kRight);
    squeeze(hand->shampoo());
    EXPECT_EQ(hand->careStep(), 2);
    EXPECT_EQ(hand->activeTool(), 0);
    seconds(0.2);
    EXPECT_GT(hand->shower().desk->getScaleX(), kSx);
}

// Each move takes 3 off the lather and adds 3 to the shine. After 83 moves the lather is 255 - 249
// = 6, and move 84 leaves 3, which already counts as rinsed, with the shine at 252.
TEST_F(HandChainTest, RinseCountsEightyFourMovesThenDriesTheLastStepIntoTheShines) {
    shampooHands();
    trace.clear();
    pick(hand->shower().desk);
    EXPECT_EQ(hand->shower().held->getLocalZOrder(), 551);
    EXPECT_EQ(hand->showerSpray()->getLocalZOrder(), 550);
    const Vec2 finger = fingerFor(centreOf(hand->bubble(kLeft)), {-45, 150});
    stroke(finger, 83);
    EXPECT_EQ(hand->bubble(kLeft)->getOpacity(), 6);
    EXPECT_EQ(hand->rinsed(kLeft), 0);
    // Only the sideways part of the spray's offset is scaled by kSx; the height is a plain 135.
    EXPECT_EQ(hand->showerSpray()->getPosition(), finger + Vec2(-45 * kSx, 135));
    stroke(finger, 1);
    EXPECT_EQ(hand->bubble(kLeft)->getOpacity(), 3);
    EXPECT_EQ(hand->rinsed(kLeft), 1);
    EXPECT_EQ(hand->waterShine(1)->getOpacity(), 252);
    stroke(finger, 1);
    EXPECT_EQ(hand->bubble(kLeft)->getOpacity(), 0);
    EXPECT_EQ(hand->waterShine(1)->getOpacity(), 255);
    EXPECT_EQ(hand->waterShine(2)->getOpacity(), 255);
    // Moves past the end must leave the opacities at their limits of 0 and 255 instead of wrapping
    // round.
    stroke(finger, 5);
    EXPECT_EQ(hand->bubble(kLeft)->getOpacity(), 0);
    EXPECT_EQ(hand->waterShine(2)->getOpacity(), 255);
    EXPECT_EQ(hand->waterShine(3)->getOpacity(), 0);
    EXPECT_EQ(hand->bubble(kRight)->getOpacity(), 255);
    EXPECT_EQ(praises(), 0) << "the praise waits for both hands";

    // The scene's own loop: started once, looping, apart from the shared work sound.
    ASSERT_EQ(trace.count("sound play Shower.mp3"), 1);
    EXPECT_NE(trace.matching("sound play Shower.mp3")[0].find("loop=1"), std::string::npos);
    EXPECT_TRUE(hand->showerLoopPlaying());
    EXPECT_EQ(VocalSoundFlag, 0);
    // The id is read while the loop is running, so that the stop after the release can be matched
    // to this very sound.
    const unsigned loop = lastEffectId("Shower.mp3");
    lift();
    EXPECT_EQ(trace.count("sound stop id=" + std::to_string(loop)), 1);
    EXPECT_FALSE(hand->showerLoopPlaying());
    // One rinsed hand does not end the step: letting go parks the shower and its water, and the
    // bowl stays hidden until the other hand is done.
    EXPECT_EQ(hand->careStep(), 2);
    EXPECT_FALSE(hand->bowl()->isVisible());
    EXPECT_EQ(hand->showerSpray()->getPosition(), Vec2(2000, 2000));
    EXPECT_EQ(hand->shower().held->getPosition(), screenAt({5000, 5000}));
    // The dust fades only on the rinsed hand, within a second of the release.
    seconds(1.0);
    EXPECT_EQ(hand->dust(kLeft)->getOpacity(), 0);
    EXPECT_EQ(hand->dust(kRight)->getOpacity(), 255);

    rinse(kRight);
    EXPECT_EQ(praises(), 1);
    EXPECT_EQ(hand->careStep(), 0);
    EXPECT_EQ(hand->bowlWaiting(), 1);
    EXPECT_TRUE(hand->bowl()->isVisible());
    EXPECT_TRUE(hand->bowlArrow()->isVisible());
}

// The loop belongs to the scene and would play on after it if leaving did not stop it. Each way
// out gets a fresh scene and is taken with the finger still down, so no release can do the
// stopping.
TEST_F(HandChainTest, LeavingTheSceneMidRinseStopsTheShowerLoop) {
    struct Leave {
        const char* how;
        std::function<void()> leave;
    };
    const Leave ways[] = {
        {"back key", [this] { backKey(); }},
        {"home item", [this] {
             // The settings item is worked first and the home item after it, as a player would
             // reach it.
             hand->settings_Action(hand->menuItem(0));
             hand->HomeMethod(hand->menuItem(1));
         }},
    };
    for (const Leave& w : ways) {
        SCOPED_TRACE(w.how);
        freshScene();
        shampooHands();
        trace.clear();
        pick(hand->shower().desk);
        stroke(fingerFor(centreOf(hand->bubble(kLeft)), {-45, 150}), 3);
        const unsigned loop = lastEffectId("Shower.mp3");
        // An id of 0 would mean that no loop had started, and the stop count below would prove
        // nothing.
        ASSERT_NE(loop, 0u);
        w.leave();
        seconds(1.0);
        settle();
        EXPECT_EQ(trace.count("sound stop id=" + std::to_string(loop)), 1);
        EXPECT_EQ(layer<HandWashScene>(), nullptr);
    }
}

TEST_F(HandChainTest, MilkSoakRestsOnTheClockWithInputPausedButTheMenuAnswering) {
    washHands();
    // Let go off the target: the bowl waits in its corner and can be taken again.
    pick(hand->bowl());
    EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), 1);
    EXPECT_FALSE(hand->bowlArrow()->isVisible());
    // The bowl is let go away from its target, so the soak must not begin.
    to({300, 850});
    lift({300, 850});
    EXPECT_EQ(hand->bowl()->getPosition(), screenAt({785, 976}));
    EXPECT_EQ(hand->bowlWaiting(), 1);
    EXPECT_FALSE(hand->bowlArrow()->isVisible());
    seconds(0.2);
    EXPECT_GT(hand->bowl()->getScaleX(), kSx);

    pick(hand->bowl());
    // The move onto the target sets the bowl by itself, before the finger lifts. The soak's times
    // run from here.
    to(centreOf(hand->bowlTarget()));
    EXPECT_EQ(hand->bowlWaiting(), 0);
    EXPECT_EQ(hand->bowl()->getPosition(), screenAt({384, 512}));
    EXPECT_EQ(hand->bowl()->getLocalZOrder(), 1);
    EXPECT_TRUE(hand->milk()->isVisible());
    EXPECT_FALSE(hand->waterShine(1)->isVisible());
    // The hands jump to 1691, a screen height of 1024 above their place at 667, and come down into
    // the milk in about a second.
    EXPECT_EQ(hand->hands()->getPosition(), screenAt({382, 1691}));
    lift();
    seconds(1.05);
    EXPECT_EQ(hand->hands()->getPosition(), screenAt({382, 667}));
    EXPECT_EQ(hand->clock().clock()->getPosition(), screenAt({650, 400}));
    EXPECT_TRUE(hand->listenersPaused());

    backKey();
    frames(2);
    EXPECT_FALSE(director().inTransition()) << "the back key waits out the soak";
    trace.clear();
    tapNode(hand->menuItem(0));
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 1) << "the menu still answers";
    EXPECT_FALSE(hand->menuClosed());
    seconds(0.6);
    tapNode(hand->menuItem(0));

    // The waits of 1.05, 0.6 and 3.3 s make 4.95 s, and the frames spent on the back key and the
    // taps carry the clock past 5 s.
    seconds(3.3);  // 5 s after the bowl was set the hands rise
    EXPECT_TRUE(hand->listenersPaused());
    EXPECT_GT(hand->hands()->getPositionY(), 667);
    seconds(1.0);
    EXPECT_FALSE(hand->listenersPaused());
    EXPECT_EQ(hand->clock().clock()->getPosition(), screenAt({1418, 400}));
    EXPECT_EQ(praises(), 1);
    // Input is back before the next step opens. Step 0 keeps the tools from answering until the
    // milk has slid away and step 3 begins.
    EXPECT_EQ(hand->careStep(), 0);
    seconds(1.05);
    EXPECT_EQ(hand->careStep(), 3);
    EXPECT_EQ(hand->milk()->getPosition(), screenAt({-1384, 550}));
    seconds(1.05);
    EXPECT_EQ(hand->hands()->getPosition(), screenAt({382, 667}));
    // The overlay has come down with the hands: its waiting height of 1618 less 1024 gives 594.
    EXPECT_EQ(hand->milkOverlay(1)->getPosition(), screenAt({200, 594}));
    EXPECT_EQ(hand->dirtyNail(1)->getPosition(), screenAt({105, 392}));
    // The towel is on the next page: the next arrow and the towel pulse.
    EXPECT_NE(arrow(true)->getScaleX(), kSx);
    EXPECT_GT(hand->towel().desk->getNumberOfRunningActions(), 0);
}

// Describes a tool that works through numbered targets. The member pointers let one test body
// drive both the towel and the nail cleaner, with targets counted from 1 to targets.
struct WipeCase {
    const char* tool;
    int step;
    int targets;
    const CareTool& (HandWashScene::*toolOf)() const;
    Sprite* (HandWashScene::*target)(int) const;
    int (HandWashScene::*done)(int) const;
};

class WipeTest : public HandChainTest, public ::testing::WithParamInterface<WipeCase> {
protected:
    // Washed, soaked and on the towel page, with the case's step waiting.
    void reachTheStep(const WipeCase& c) {
        washHands();
        soak();
        goToPage(2);
        // Step 4 opens only after the milk is wiped, so the cleaner's case has to go through the
        // towel first.
        if (c.step == 4) wipeMilk();
        // Lets slides end and any praise still due from the towel arrive before a test takes its
        // starting count.
        seconds(3.0);
    }
};

TEST_P(WipeTest, ReleaseBeforeTheEndKeepsTheStepAndThePraiseComesOnce) {
    const WipeCase& c = GetParam();
    reachTheStep(c);
    ASSERT_EQ(hand->careStep(), c.step);
    const CareTool& tool = (hand->*c.toolOf)();
    auto over = [&](int k) { to(centreOf((hand->*c.target)(k))); };
    // The rinse and the soak have praised already, so only the difference counts.
    const int praisesBefore = praises();

    pick(tool.desk);
    over(1);
    lift();
    EXPECT_EQ(hand->careStep(), c.step);
    EXPECT_EQ((hand->*c.done)(1), 1);
    EXPECT_EQ((hand->*c.done)(2), 0);
    // Shorter than the 2.5 s delay of the check that the first target asked for, so that check is
    // still pending while the other targets are done.
    seconds(2.0);
    pick(tool.desk);
    for (int k = 2; k <= c.targets; ++k) over(k);
    lift();
    EXPECT_EQ(hand->careStep(), c.step + 1);
    // The praise of the first request finds every target done.
    seconds(0.6);
    EXPECT_EQ(praises(), praisesBefore + 1);
    // Long enough for the checks asked for by the later targets to come due as well; they must
    // find the praise already given.
    seconds(3.0);
    EXPECT_EQ(praises(), praisesBefore + 1);
    EXPECT_EQ((hand->*c.target)(c.targets)->getOpacity(), 0);
    if (c.step == 4) {
        EXPECT_NE(arrow(true)->getScaleX(), kSx) << "the cream is on the next page";
        for (int j = 1; j <= 6; ++j) EXPECT_FALSE(hand->nailArrow(j)->isVisible());
    }
}

// Every move over a done target asks for the check again, so a finger kept
// down rubbing re-arms it every 2.5 s; the praise still comes only once.
TEST_P(WipeTest, RubbingOnPastThePraiseNeverRepeatsIt) {
    const WipeCase& c = GetParam();
    reachTheStep(c);
    ASSERT_EQ(hand->careStep(), c.step);
    // Counts the praise's particle bursts among the scene's children, by type, layer and place.
    // This catches a second burst even if its sound were missing.
    auto bursts = [this] {
        int n = 0;
        for (Node* child : hand->getChildren())
            if (dynamic_cast<ParticleSystem*>(child) && child->getLocalZOrder() == 200 &&
                child->getPosition() == screenAt({384, 512}))
                ++n;
        return n;
    };
    const int praisesBefore = praises(), burstsBefore = bursts();

    pick((hand->*c.toolOf)().desk);
    for (int k = 1; k <= c.targets; ++k) to(centreOf((hand->*c.target)(k)));
    const Vec2 last = centreOf((hand->*c.target)(c.targets));
    // One move a frame at 60 frames a second makes 480 moves. Eight seconds cover three full 2.5 s
    // delays, so a repeated praise would have time to show.
    stroke(last, 8 * 60);  // eight seconds of rubbing, finger down
    EXPECT_EQ(praises(), praisesBefore + 1);
    EXPECT_EQ(bursts(), burstsBefore + 1);
    lift();
    seconds(3.0);  // the check the last move asked for
    EXPECT_EQ(praises(), praisesBefore + 1);
    EXPECT_EQ(bursts(), burstsBefore + 1);
    EXPECT_EQ(hand->careStep(), c.step + 1);
}

// The last argument names each case after its tool. GoogleTest accepts only letters, digits and
// underscores there, so a tool name with a space would not do.
INSTANTIATE_TEST_SUITE_P(
    Steps, WipeTest,
    ::testing::Values(WipeCase{"towel", 3, 4, &HandWashScene::towel, &HandWashScene::milkOverlay,
                               &HandWashScene::overlayWiped},
                      WipeCase{"cleaner", 4, 6, &HandWashScene::cleaner, &HandWashScene::dirtyNail,
                               &HandWashScene::nailCleaned}),
    [](const auto& info) { return std::string(info.param.tool); });

// Pulse and slide run on the same icon. Ending the pulse must leave the slide running, or the icon
// would stop between its columns.
TEST_F(HandChainTest, AnIconsPulseStopsWithoutCuttingItsSlideShort) {
    struct Case {
        const char* what;
        // Brings the scene to a slide with the icon on its way.
        std::function<void()> during;
        std::function<const Sprite*()> icon;
        Vec2 column;
        // The icon's pulse is over and its scale stays.
        bool stillAfter;
    };
    const Case cases[] = {
        {"shampoo, its step ending as the desk turns",
         [this] {
             setShampoo(kLeft);
             squeeze(hand->shampoo());
             setShampoo(kRight);
             // The right hand's squeeze parks 0.7 s after this tap; the arrow is tapped at 0.5 s,
             // which puts the end of the step inside the slide.
             tapNode(hand->shampoo().held);
             seconds(0.5);
             tapNode(arrow(true));  // the shampoo's step ends 0.2 s into the slide
         },
         [this] { return hand->shampoo().desk; }, {-518, 120}, true},
        {"nail cleaner, taken up as it slides in",
         [this] {
             washHands();
             soak();
             wipeMilk();
             // tapArrow() returns with the slide finished, while tapNode() leaves it under way.
             // Going back a page and turning forward again therefore catches the cleaner in
             // motion.
             tapArrow(false);
             tapNode(arrow(true));
             seconds(0.4);  // on its way in, clear of the next arrow
             pick(hand->cleaner().desk);
             lift();
         },
         [this] { return hand->cleaner().desk; }, {500, 120}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshScene();
        c.during();
        seconds(1.6);
        EXPECT_EQ(c.icon()->getPosition(), screenAt(c.column));
        // The cleaner is let go with its step still open, so its scale is not expected to hold
        // still.
        if (!c.stillAfter) continue;
        // Compared with itself 0.3 s later rather than with kSx, since the pulse may end at
        // another size.
        const float scale = c.icon()->getScaleX();
        seconds(0.3);
        EXPECT_FLOAT_EQ(c.icon()->getScaleX(), scale);
    }
}

// An arrow logs the index it asks for before the ends are considered: -1 on the first page and 3
// on the last, while the pager's index stays at 0 and 2. Only a turn that happens plays the tap
// sound.
TEST_F(HandChainTest, ArrowsAnswerAtAnyOpacityAndTheEndsOnlySquash) {
    LogCapture logs;
    tapNode(arrow(false));
    EXPECT_TRUE(logs.contains("Next : -1"));
    EXPECT_EQ(hand->pager().index(), 0);
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 0);
    EXPECT_NE(arrow(false)->getScaleX(), kSx) << "it squashes";
    seconds(0.42);  // the fourth squash is held for one more step
    EXPECT_FLOAT_EQ(arrow(false)->getScaleX(), kSx);
    EXPECT_NEAR(arrow(false)->getScaleY(), 0.7f, 0.01f);
    seconds(0.3);
    EXPECT_FLOAT_EQ(arrow(false)->getScaleX(), kSx);
    EXPECT_EQ(arrow(false)->getOpacity(), 50);

    tapArrow(true);
    EXPECT_TRUE(logs.contains("Next : 1"));
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 1);
    // Pages lie 768 apart, the design width. The towel waits at 1018 and stops at 250, and the
    // shampoo leaves from 250 to -518.
    EXPECT_EQ(hand->towel().desk->getPosition(), screenAt({250, 80}));
    EXPECT_EQ(hand->cleaner().desk->getPosition(), screenAt({500, 120}));
    EXPECT_EQ(hand->shampoo().desk->getPosition(), screenAt({-518, 120}));
    EXPECT_EQ(hand->cream().desk->getPosition(), screenAt({968, 120}));

    // Back to page 1: the towel and cleaner wait on their columns now.
    tapArrow(false);
    EXPECT_EQ(hand->towel().desk->getPosition(), screenAt({1018, 80}));
    EXPECT_EQ(hand->cleaner().desk->getPosition(), screenAt({1268, 120}));
    EXPECT_EQ(hand->shower().desk->getPosition(), screenAt({500, 120}));
    // The dimmed arrow is at 50 only until the first turn; back on page 1 it rests at 100.
    EXPECT_EQ(arrow(false)->getOpacity(), 100);

    // A turn during a slide ends on the columns all the same.
    tapNode(arrow(true));
    // Half a second leaves the first slide unfinished when the second turn begins. Columns must
    // come from the page, not from where the icon happens to be.
    seconds(0.5);
    tapNode(arrow(true));
    seconds(1.6);
    EXPECT_EQ(hand->pager().index(), 2);
    EXPECT_EQ(arrow(true)->getOpacity(), 100);
    EXPECT_EQ(hand->towel().desk->getPosition(), screenAt({-518, 80}));
    EXPECT_EQ(hand->shiner().desk->getPosition(), screenAt({384, 120}));
    EXPECT_EQ(hand->polish().desk->getPosition(), screenAt({600, 80}));
    // The shampoo was already off to the left and stays at -518. A second shift by 768 would have
    // put it at -1286, and coming back would miss its column.
    EXPECT_EQ(hand->shampoo().desk->getPosition(), screenAt({-518, 120}));
    logs.clear();
    tapNode(arrow(true));
    EXPECT_TRUE(logs.contains("Next : 3"));
    EXPECT_EQ(hand->pager().index(), 2);
}

}  // namespace
