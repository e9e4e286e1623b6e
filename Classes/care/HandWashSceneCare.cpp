// The hand-wash scene after the shower: the milk soak on the waiting clock,
// the towel, the nail cleaner, the cream set, squeezed and rubbed in, the
// shiner and polish coats and the completion.
#include "care/HandWashScene.h"
#include "engine/actions/Actions.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// Used for the clock's own run and for the delay of Clock_Stop, so the two end together.
constexpr float kSoak = 5.0f;
constexpr Vec2 kCreamOnHand[2] = {{214, 645}, {544, 645}};
}  // namespace

bool HandWashScene::allWiped() const {
    // Entry 0 is a filler that is never wiped, so the check starts at 1; including it would make
    // the answer false for good.
    for (int k = 1; k <= 4; ++k)
        if (OverlayWiped[k] != 1) return false;
    return true;
}

bool HandWashScene::allCleaned() const {
    for (int j = 1; j <= 6; ++j)
        if (NailCleaned[j] != 1) return false;
    return true;
}

// ---- milk soak ---------------------------------------------------------

void HandWashScene::pickBowl() {
    playEffect("Pimple Burst.mp3");
    // Ends whatever action still runs on the bowl, which would otherwise pull it away from the
    // finger.
    Bowl->stopAllActions();
    BowlArrow->setVisible(false);
    // A number of its own for the bowl, which is no CareTool and lies outside the tool numbers of
    // the chain.
    ActiveTool = 100;
}

void HandWashScene::bowlMoved() {
    Bowl->setPosition(TouchPoint);
    // The first overlap with the target sets the bowl at once, without waiting for the finger to
    // lift.
    if (Bowl->getBoundingBox().intersectsRect(BowlTarget->getBoundingBox())) setBowl();
}

void HandWashScene::setBowl() {
    // The bowl was built with its anchor near the lower left corner; without the change, placing
    // it at the centre would leave it shifted up and to the right.
    Bowl->setAnchorPoint({0.5f, 0.5f});
    Bowl->setPosition(at(384, 512));
    Milk->setVisible(true);
    for (int k = 1; k <= 4; ++k) WaterShine[k]->setVisible(false);
    // At z 1 the bowl lies under the hands at 2, while the milk stays above them at 9, so the
    // hands appear to be in the milk.
    reorderChild(Bowl, 1);
    // The hands drop in from above, into the milk.
    Hands->setPosition(at(382, 1691));
    // The hands have just gone from y 667 to 1691, which is 1024 higher. The dirty nails are not
    // their children, so they are raised by the same amount and brought down by the same move.
    // Their positions are already in screen units, hence the sy_ on the offset alone.
    for (int j = 1; j <= 6; ++j) DirtyNail[j]->setPosition(DirtyNail[j]->getPosition() + Vec2(0, 1024 * sy_));
    Move_Hand_Down(Hands);
    for (int j = 1; j <= 6; ++j) Move_Hand_Down(DirtyNail[j]);
    // Counted from here: the hands land and the clock starts at 1 s, the hands begin to rise at 5
    // s, the clock stops and the milk and bowl leave at 6 s, and the hands return at 7 s.
    scheduleOnce(&HandWashScene::HandRemove, 5.0f);
    scheduleOnce(&HandWashScene::Clock_Start, 1.0f);
    BowlWaiting = 0;
    ActiveTool = 0;
}

void HandWashScene::Clock_Start(float) {
    Clock.start(kSoak);
    scheduleOnce(&HandWashScene::Clock_Stop, kSoak);
}

void HandWashScene::Clock_Stop(float) {
    Clock.stop();
    ParticalCleanStars();
}

void HandWashScene::HandRemove(float) {
    Move_Hand_Up(Hands);
    for (int j = 1; j <= 6; ++j) Move_Hand_Up(DirtyNail[j]);
    // Waits for the one second rise, so the milk and bowl slide away once the hands are out of
    // them.
    scheduleOnce(&HandWashScene::HandMilkToolRemove, 1.0f);
}

void HandWashScene::HandMilkToolRemove(float) {
    Milk->runAction(EaseBackInOut::create(MoveTo::create(1.0f, at(-1384, 550))));
    Bowl->runAction(EaseBackInOut::create(MoveTo::create(1.0f, at(-1232, 380))));
    scheduleOnce(&HandWashScene::HandCome, 1.0f);
}

void HandWashScene::HandCome(float) {
    // Index 0 is page 1, and the towel lies on page 2, so the arrow pulses just for a player who
    // has not turned the page yet.
    if (Pager.index() == 0) Pager.arrow(ColumnPager::Arrow::kNext)->runAction(pulseForever(sx_, sy_, 1.1f, 0.5f));
    Move_Hand_Down(Hands);
    // The overlays were built 1024 above their places and now join the hands: the first goes from
    // y 1618 to 594. Until this move the towel has nothing to wipe.
    for (int k = 1; k <= 4; ++k) Move_Hand_Down(MilkOverlay[k]);
    for (int j = 1; j <= 6; ++j) Move_Hand_Down(DirtyNail[j]);
    // Makes the towel pickable. The soak leaves CareStep alone until here, so the towel cannot be
    // taken while the hands are away.
    CareStep = 3;
    ActiveTool = 0;
    pulse(Towel.desk);
}

// ---- towel and nail cleaner --------------------------------------------

void HandWashScene::wipeUnder(const Rect& hit, Sprite* const targets[], int done[], int count,
                              void (HandWashScene::*check)(float), const std::function<void(int)>& onHit) {
    for (int k = 1; k <= count; ++k) {
        // There is no test of done, so a target that is met again goes through all of this again.
        // The checks must therefore bear being called more than once, which their pending flags
        // take care of.
        if (!hit.intersectsRect(targets[k]->getBoundingBox())) continue;
        onHit(k);
        targets[k]->runAction(FadeOut::create(1.0f));
        done[k] = 1;
        // Longer than the fade of 1 s, so the praise comes after the last target has disappeared.
        scheduleOnce(check, 2.5f);
    }
}

void HandWashScene::wipeEnded(const CareTool& tool, bool allDone, const CareTool& nextTool) {
    tool.putBack(screenRatio());
    ActiveTool = 0;
    // The step ends when the tool is put back, not when the last target is hit; the praise runs on
    // its own timer and does not move the chain.
    if (allDone) {
        stopPulse(tool.desk);
        // Takes the towel from 3 to 4 and the cleaner from 4 to 5, the value that the next tool's
        // pickable asks for.
        ++CareStep;
        pulse(nextTool.desk);
    } else {
        pulse(tool.desk);
    }
}

void HandWashScene::towelMoved() {
    wipeUnder(Towel.follow(TouchPoint, screenRatio()), MilkOverlay, OverlayWiped, 4, &HandWashScene::Tool3Cmplt,
              [](int) {});
}

void HandWashScene::Tool3Cmplt(float) {
    if (!allWiped() || TowelPraisePending != 1) return;
    TowelPraisePending = 0;
    Vocal_Sound();
    burst();
}

void HandWashScene::pickCleaner() {
    Cleaner.pick();
    stopPulse(Cleaner.desk);
    // Nails cleaned on an earlier pick-up get no arrow, so a second try points at the remaining
    // ones.
    for (int j = 1; j <= 6; ++j) NailArrow[j]->setVisible(NailCleaned[j] != 1);
    ActiveTool = 4;
}

void HandWashScene::cleanerMoved() {
    wipeUnder(Cleaner.follow(TouchPoint, screenRatio()), DirtyNail, NailCleaned, 6, &HandWashScene::Tool4Cmplt,
              [this](int j) { NailArrow[j]->setVisible(false); });
}

void HandWashScene::Tool4Cmplt(float) {
    if (!allCleaned() || NailPraisePending != 1) return;
    NailPraisePending = 0;
    Vocal_Sound();
    burst();
    // Index 1 is page 2, where the cleaner lies; the cream that follows is on page 3.
    if (Pager.index() == 1) Pager.arrow(ColumnPager::Arrow::kNext)->runAction(pulseForever(sx_, sy_, 1.1f, 0.5f));
}

// ---- cream -------------------------------------------------------------

void HandWashScene::pickCream() {
    Cream.pick();
    // 100 is the state of a hand that has had its squeezing tap, so the arrow shows the hand still
    // waiting for cream.
    for (Hand h : {kLeft, kRight}) CreamArrow[h]->setVisible(CreamSqueeze[h] != 100);
    ActiveTool = 5;
}

void HandWashScene::creamMoved() {
    const Rect hit = Cream.follow(TouchPoint, screenRatio());
    // No set flag: a hand that had its tap takes the cream again.
    for (Hand h : {kLeft, kRight}) {
        if (!hit.intersectsRect(CreamLayer[h][0]->getBoundingBox())) continue;
        playEffect("Pimple Burst.mp3");
        CreamArrow[h]->setVisible(false);
        restOnHand(Cream, {0.2f, 1}, kCreamOnHand[h]);
        scheduleOnce(h == kLeft ? &HandWashScene::Show_H3 : &HandWashScene::Show_H4, 0.5f);
    }
}

// One function for each hand, because a scheduled call receives nothing but the time and cannot
// carry the hand.
void HandWashScene::Show_H3(float) { awaitTap(CreamSqueeze[kLeft], kLeft); }
void HandWashScene::Show_H4(float) { awaitTap(CreamSqueeze[kRight], kRight); }

void HandWashScene::CreameToolChng(float) {
    Cream.held->setScale(sx_, sy_);
    scheduleOnce(&HandWashScene::CreameToolMove, 0.6f);
}

void HandWashScene::CreameToolMove(float) {
    Cream.putBack(screenRatio());
    // restOnHand gave the tube the anchor {0.2, 1} and a tilt; both are undone so that the next
    // pick-up starts from the upright, centred picture.
    Cream.held->setAnchorPoint({0.5f, 0.5f});
    Cream.held->setRotation(0);
    // Step 5 keeps the cream pickable for the other hand. Tool6True, requested below, moves on
    // once both hands are at 100.
    CareStep = 5;
    ActiveTool = 0;
    for (Sprite* arrow : CreamArrow) arrow->setVisible(false);
    scheduleOnce(&HandWashScene::Tool6True, 0);
}

void HandWashScene::Tool6True(float) {
    if (!bothHands(CreamSqueeze, 100)) return;
    stopPulse(Cream.desk);
    // 50 is the rubbing part of the cream step: the tube no longer answers, and the arrows shown
    // below now mark the hands to rub.
    CareStep = 50;
    ActiveTool = 0;
    for (Sprite* arrow : CreamArrow) arrow->setVisible(true);
}

void HandWashScene::creamEnded() {
    Cream.putBack(screenRatio());
    Cream.held->setRotation(0);
    for (Sprite* arrow : CreamArrow) arrow->setVisible(false);
    ActiveTool = 0;
}

void HandWashScene::pickRub(Hand h) {
    playEffect("Tap_7.mp3");
    CreamArrow[h]->setVisible(false);
    // 51 and 52 stand for rubbing the left and the right hand.
    ActiveTool = h == kLeft ? 51 : 52;
}

void HandWashScene::rubMoved(Hand h) {
    // Marked at the first movement. A single rub then runs by itself: the first layer gives way to
    // the second during the first second, the second to the third in the next, the third fades out
    // in the last, and CreameCmplt comes after 3 s.
    Creamed[h] = 1;
    crossfadeCream(h, 0, h == kLeft ? &HandWashScene::ChangeCreame_1 : &HandWashScene::ChangeCreame_2);
}

void HandWashScene::crossfadeCream(Hand h, int from, void (HandWashScene::*next)(float)) {
    CreamLayer[h][from]->runAction(FadeOut::create(1.0f));
    // Index 2 is the last layer; without the test the fade would reach past the end of the array.
    if (from < 2) CreamLayer[h][from + 1]->runAction(FadeIn::create(1.0f));
    scheduleOnce(next, 1.0f);
}

void HandWashScene::ChangeCreame_1(float) { crossfadeCream(kLeft, 1, &HandWashScene::CreameOut_1); }
void HandWashScene::ChangeCreame_2(float) { crossfadeCream(kRight, 1, &HandWashScene::CreameOut_2); }
void HandWashScene::CreameOut_1(float) { crossfadeCream(kLeft, 2, &HandWashScene::CreameCmplt); }
void HandWashScene::CreameOut_2(float) { crossfadeCream(kRight, 2, &HandWashScene::CreameCmplt); }

void HandWashScene::CreameCmplt(float) {
    // A long rub arms the crossfade again, so this can come a second time
    // once the chain has moved on; only the rubbing step may end here.
    if (CareStep != 50 || !bothHands(Creamed, 1)) return;
    CareStep = 6;
    ActiveTool = 0;
    pulse(Shiner.desk);
    ParticalCleanStars();
}

// ---- shiner, polish and the end ----------------------------------------

void HandWashScene::Tool_6_Check(int start) {
    // Below ten shined nails nothing changes and the tool stays in use. At ten, the shiner is put
    // back here and the chain goes on to the polish.
    if (Coats.count(start, NailCoats::Shiner) < 10) return;
    stopPulse(Shiner.desk);
    burst();
    Shiner.putBack(screenRatio());
    CareStep = 7;
    ActiveTool = 0;
    pulse(Polish.desk);
}

void HandWashScene::Tool_7_Check(int start) {
    if (Coats.count(start, NailCoats::Polish) < 10) return;
    stopPulse(Polish.desk);
    burst();
    Polish.putBack(screenRatio());
    // No tool's pickable asks for 0, so after the tenth polished nail the whole desk stops
    // answering while the burst plays for a second before the level completes.
    CareStep = 0;
    ActiveTool = 0;
    scheduleOnce(&HandWashScene::final_screen, 1.0f);
}

void HandWashScene::final_screen(float) { completeLevel("Well_Done.mp3", 5); }
