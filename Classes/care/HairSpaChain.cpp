// The hair-spa play: touch routing, the desk slides, the eight steps in
// their strict order with their work loops, and the completion.
#include <string>

#include "care/HairSpa.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "shell/GameState.h"
#include "shell/OpacityRamp.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// Screen units, not design units.
constexpr Vec2 kSprayAway{200000, 200000};
// In design units: sendHandDown multiplies it by sy_ before use, while kSprayAway goes to parkAt
// as it stands.
constexpr float kHandRestY = -600;

// Opacity step per call, then the mark that ends a step. With a step of 1, a layer climbs or falls
// a little on each touch move, so the player has to keep rubbing.
constexpr OpacityRamp kRise{+1, 255};
constexpr OpacityRamp kFall{-1, 0};

// Each hand step is followed by a shower step (1 then 2, 3 then 4, 5 then 6). onTouchEnded relies
// on this when it reads Tool[ActiveTool + 1].
bool isHandStep(int step) { return step == 1 || step == 3 || step == 5; }
bool isShowerStep(int step) { return step == 2 || step == 4 || step == 6; }
}  // namespace

// ---- touch routing -----------------------------------------------------

bool HairSpa::onTouchBegan(Touch& touch) {
    touchHead(touch);
    // An arrow tap does not return early, so the same touch still goes on to the tool test below.
    if (Pager.arrow(ColumnPager::Arrow::kNext)->getBoundingBox().containsPoint(TouchPoint))
        arrowTapped(ColumnPager::Arrow::kNext);
    if (Pager.arrow(ColumnPager::Arrow::kPrevious)->getBoundingBox().containsPoint(TouchPoint))
        arrowTapped(ColumnPager::Arrow::kPrevious);
    // Only the tool whose number equals CareStep is tested, and this is what enforces the order of
    // the steps. CareStep 0 leaves no tool to pick and makes the next button live.
    if (CareStep >= 1 && CareStep <= 8) {
        if (Tool[CareStep].touchedAt(TouchPoint)) pick(CareStep);
    } else if (CareStep == 0 && onNextButton()) {
        playEffect("Tap_2.mp3");
        NextButton->runAction(pressPulse(sx_, sy_));
        goToLevelMap();
    }
    return true;
}

void HairSpa::onTouchMoved(Touch& touch) {
    takeTouch(touch);
    // ActiveTool is 0 unless a tool is held. Ending a step clears it in mid-drag, so the remaining
    // moves of that drag reach the default case and do nothing.
    switch (ActiveTool) {
        case 1:
        case 3: moveShampoo(ActiveTool); break;
        case 2:
        case 4:
        case 6: moveShower(ActiveTool); break;
        case 5: moveConditioner(); break;
        case 7: moveDryer(); break;
        case 8: moveTowel(); break;
        default: break;
    }
}

void HairSpa::onTouchEnded(Touch& touch) {
    takeTouch(touch);
    log("x==>%f,y==>%f", TouchPoint.x, TouchPoint.y);
    // These branches put away a tool released before its step was done. If the step ended during
    // the drag, endStep or endTowelStep has already put the tool back and ActiveTool is 0, so none
    // of them runs.
    if (isHandStep(ActiveTool)) {
        // The hand goes down below the shower of its own page.
        sendHandDown(ActiveTool, Tool[ActiveTool + 1].desk->getPositionX());
    } else if (isShowerStep(ActiveTool)) {
        putShowerAway(ActiveTool);
    } else if (ActiveTool == 7 || ActiveTool == 8) {
        Tool[ActiveTool].putBack(screenRatio());
    }
    ActiveTool = 0;
    stopWorkLoop();
}

// ---- desk pages --------------------------------------------------------

void HairSpa::arrowTapped(ColumnPager::Arrow arrow) {
    ColumnPager::Turn t = Pager.turn(arrow);
    Pager.arrow(arrow)->runAction(pressPulse(sx_, sy_));
    // The arrow shows its press even when there is no page to turn to; only a real turn starts a
    // slide.
    if (!t.turned) return;
    // Index k on show: forward came from page k, back from page k + 2.
    const int shown = t.asked + 1;
    // Going forward from page 1, asked is 1 and shown is 2, so Remove_Phase_1 runs. Coming back
    // from page 2, asked is 0 and shown is 1, so Return_Phase_1 undoes that slide.
    if (arrow == ColumnPager::Arrow::kNext) {
        if (shown == 2) Remove_Phase_1();
        if (shown == 3) Remove_Phase_2();
        if (shown == 4) Remove_Phase_3();
    } else {
        if (shown == 1) Return_Phase_1();
        if (shown == 2) Return_Phase_2();
        if (shown == 3) Return_Phase_3();
    }
}

void HairSpa::slide(int from, int to) {
    playEffect("Click_1.mp3");
    Pager.slidePages(from, to);
}

// ---- the tools ---------------------------------------------------------

void HairSpa::pick(int step) {
    Tool[step].pick();
    if (isShowerStep(step)) {
        // The held shower goes above its own spray, 300 over 200, so the water does not cover it.
        reorderChild(Tool[step].held, 300);
        reorderChild(spray(step), 200);
    } else if (step == 7) {
        reorderChild(Tool[7].desk, 300);
    } else {
        reorderChild(Tool[step].held, 300);
    }
    // Both shampoo rounds use the same bubble spots, so the picture is swapped here before the
    // second round grows any.
    if (step == 3) Bubbles.setImage("Hair_Spa_Bubble_2.png");
    ActiveTool = step;
}

void HairSpa::moveShampoo(int step) {
    // The callback passes 0 so that every count starts afresh over all the spots; the round ends
    // once none is missing.
    Bubbles.growUnder(Tool[step].follow(TouchPoint, screenRatio()), [this, step] {
        playEffect("Pimple Burst.mp3");
        if (step == 1)
            BBL_COUNT_1(0);
        else
            BBL_COUNT_2(0);
    });
}

void HairSpa::moveShower(int step) {
    const CareTool& t = Tool[step];
    t.follow(TouchPoint, screenRatio());
    WetHair->setVisible(true);
    startWorkLoop("Shower.mp3");
    // Step 6 has no lather to pop. It rinses off the conditioner instead, further down.
    if (step != 6) {
        Bubbles.popUnder(t.probe->getBoundingBox(), [this, step] {
            playEffect("Pimple Burst.mp3");
            if (step == 2)
                SBBL_COUNT_1(0);
            else
                SBBL_COUNT_2(0);
        });
    }
    // A finished rinse has parked the probe, so it meets nothing below.
    const Rect probe = t.probe->getBoundingBox();
    // Dust fades in any of the three shower steps. The result is ignored because dust has no say
    // in when a step ends.
    if (probe.intersectsRect(HairDust->getBoundingBox())) stepRamp(HairDust, kFall);
    // The order of the conditions matters: the conditioner loses opacity only in step 6 and only
    // while the probe is over the hair.
    if (step == 6 && probe.intersectsRect(OldHair->getBoundingBox()) &&
        stepRamp(ConditionerLayer, kFall) == RampMove::Marked)
        endStep(6);
}

void HairSpa::moveConditioner() {
    // Off the hair the rubbing sound stops and the layer keeps the opacity it has, so the player
    // can carry on from there.
    if (!Tool[5].follow(TouchPoint, screenRatio()).intersectsRect(OldHair->getBoundingBox())) {
        stopWorkLoop();
        return;
    }
    startWorkLoop("Mask.mp3");
    if (stepRamp(ConditionerLayer, kRise) == RampMove::Marked) endStep(5);
}

void HairSpa::moveDryer() {
    const Rect head = Tool[7].follow(TouchPoint, screenRatio());
    startWorkLoop("Dryer_SFX.mp3");
    // The new hair appears over the old one move by move. The old hair stays until endStep(7)
    // fades it out.
    if (head.intersectsRect(OldHair->getBoundingBox()) && stepRamp(NewHair, kRise) == RampMove::Marked) endStep(7);
}

void HairSpa::moveTowel() {
    // The towel needs no rubbing: the first contact with the face dust completes the step.
    if (Tool[8].follow(TouchPoint, screenRatio()).intersectsRect(FaceDust->getBoundingBox())) endTowelStep();
}

// The caller chooses x: a release sends the hand under the shower's desk place, while a finished
// step lets it drop straight down from where it is.
void HairSpa::sendHandDown(int step, float x) {
    Tool[step].held->runAction(EaseSineIn::create(MoveTo::create(0.5f, {x, kHandRestY * sy_})));
}

// Serves both a release and a finished rinse. Steps 2, 4 and 6 use Water 1, 2 and 3, hence step /
// 2.
void HairSpa::putShowerAway(int step) {
    Tool[step].putBack(screenRatio());
    // Once used, the water waits further out than where it was built.
    Water[step / 2].parkAt(kSprayAway);
    WetHair->setVisible(false);
}

// ---- bubble rounds -----------------------------------------------------

void HairSpa::BBL_COUNT_1(int count) {
    if (Bubbles.countPresent(count) == BubbleSpots::kCount) endStep(1);
}

void HairSpa::BBL_COUNT_2(int count) {
    if (Bubbles.countPresent(count) == BubbleSpots::kCount) endStep(3);
}

void HairSpa::SBBL_COUNT_1(int count) {
    // The mirror of the shampoo rounds: a rinse is done when every spot is empty.
    if (Bubbles.countAbsent(count) == BubbleSpots::kCount) endStep(2);
}

void HairSpa::SBBL_COUNT_2(int count) {
    if (Bubbles.countAbsent(count) == BubbleSpots::kCount) endStep(4);
}

// ---- step ends and completion ------------------------------------------

void HairSpa::celebrate() {
    playEffect("Necklace_Sound.mp3");
    Vocal_Sound();
    ParticleSystem* burst = ParticleSystem::create("MKU_Hair.plist");
    burst->setPosition(at(384, 512));
    addChild(burst, 100);
}

// Reached with steps 1 to 7 only, so Tool[step + 1] is at most the towel. endStep(1), for example,
// sets CareStep to 2 and moves the pulse from desk icon 1 to desk icon 2.
void HairSpa::endStep(int step) {
    celebrate();
    stopWorkLoop();
    // Cleared while the finger may still be down, so that lifting it does not put the tool away a
    // second time.
    ActiveTool = 0;
    CareStep = step + 1;
    Pulses.stop(Tool[step].desk);
    startDeskPulse(Tool[step + 1].desk);
    if (isHandStep(step)) {
        sendHandDown(step, Tool[step].held->getPositionX());
    } else if (isShowerStep(step)) {
        putShowerAway(step);
    } else {
        // Only step 7 gets here, being neither a hand nor a shower step.
        OldHair->runAction(FadeOut::create(1.0f));
        Tool[7].putBack(screenRatio());
    }
}

// The towel is the last tool, so nothing is left to pulse and it ends apart from endStep. One
// picture of the finished hair replaces the three layers the earlier steps worked on.
void HairSpa::endTowelStep() {
    const CareTool& towel = Tool[8];
    Pulses.stop(towel.desk);
    FinalHair->setVisible(true);
    OldHair->setVisible(false);
    NewHair->setVisible(false);
    ConditionerLayer->setVisible(false);
    // Locks all the tools and lets onTouchBegan accept the next button.
    CareStep = 0;
    celebrate();
    towel.putBack(screenRatio());
    ActiveTool = 0;
    scheduleOnce(&HairSpa::final_screen, 1.0f);
}

void HairSpa::final_screen(float) { completeLevel("level_complete.mp3", 8); }
