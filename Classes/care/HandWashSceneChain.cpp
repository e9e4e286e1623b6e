// The hand-wash scene's touch routing over the chain's state, the desk
// pages, and the washing: shampoo set and squeezed on each hand, then the
// shower rinsing the lather off.
#include "care/HandWashScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "shell/GameState.h"
#include "shell/OpacityRamp.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// A rinsed hand's lather falls to 3 (the hand counts as rinsed), then to 0.
constexpr OpacityRamp kRinse{-3, 3};
// Design positions, indexed by Hand with the left first; restOnHand converts them through at().
constexpr Vec2 kShampooOnHand[2] = {{200, 650}, {530, 670}};
constexpr Vec2 kHintOnHand[2] = {{327, 597}, {656, 618}};
}  // namespace

// ---- touch routing -----------------------------------------------------

bool HandWashScene::onTouchBegan(Touch& touch) {
    touchHead(touch);
    if (onNextButton()) {
        goToLevelMap();
        TapSound2();
    }
    if (auto arrow = Pager.arrowAt(TouchPoint)) arrowTapped(*arrow);
    if (Shampoo.touchedAt(TouchPoint)) pickShampoo();
    // A tool waiting on a hand is tapped on its held sprite, since that is what lies there.
    const auto onHeld = [this](const CareTool& t) { return t.held->getBoundingBox().containsPoint(TouchPoint); };
    const auto squeezeShampoo = [this](Hand h) {
        squeeze(Shampoo, ShampooSqueeze[h], Bubble[h], "Tap_7.mp3", &HandWashScene::ShmpoToolChng,
                h == kLeft ? 0.4f : 0.1f);
    };
    // State 1 means the shampoo rests on that hand and waits for a tap. squeeze sets 100 at once,
    // so a second tap cannot start it again.
    if (ShampooSqueeze[kLeft] == 1 && onHeld(Shampoo)) squeezeShampoo(kLeft);
    if (ShampooSqueeze[kRight] == 1) {
        if (onHeld(Shampoo)) squeezeShampoo(kRight);
    } else if (Shower.touchedAt(TouchPoint)) {
        pickShower();
    }
    // showerEnded leaves CareStep at 0 when it raises this flag, so the bowl is chosen by the flag
    // and not by a step number.
    if (BowlWaiting == 1) {
        if (Bowl->getBoundingBox().containsPoint(TouchPoint)) pickBowl();
    } else if (CareStep == 3) {
        if (Towel.touchedAt(TouchPoint)) {
            Towel.pick();
            ActiveTool = 3;
        }
    } else if (CareStep == 4) {
        if (Cleaner.touchedAt(TouchPoint)) pickCleaner();
    } else if (CareStep == 5) {
        if (Cream.touchedAt(TouchPoint)) pickCream();
    }
    const auto squeezeCream = [this](Hand h) {
        squeeze(Cream, CreamSqueeze[h], CreamLayer[h][0], "Tap_1.mp3", &HandWashScene::CreameToolChng, 0.4f);
    };
    if (CreamSqueeze[kLeft] == 1 && onHeld(Cream)) squeezeCream(kLeft);
    if (CreamSqueeze[kRight] == 1) {
        if (onHeld(Cream)) squeezeCream(kRight);
        // While the cream waits on the right hand, the touch ends here and cannot pick up the
        // shiner or the polish.
        return true;
    }
    // In step 50 the hands themselves are touched: the cream layer on a hand starts the rub, and a
    // hand already creamed is passed over.
    if (CareStep == 50) {
        for (Hand h : {kLeft, kRight})
            if (Creamed[h] == 0 && CreamLayer[h][0]->getBoundingBox().containsPoint(TouchPoint)) pickRub(h);
    } else if (Shiner.touchedAt(TouchPoint)) {
        Shiner.pick();
        ActiveTool = 6;
    } else if (Polish.touchedAt(TouchPoint)) {
        Polish.pick();
        ActiveTool = 7;
    }
    return true;
}

void HandWashScene::onTouchMoved(Touch& touch) {
    takeTouch(touch);
    // Besides the numbered tools, 100 is the bowl, and 51 and 52 are rubbing the left and the
    // right hand.
    switch (ActiveTool) {
        case 1: shampooMoved(); break;
        case 2: showerMoved(); break;
        case 100: bowlMoved(); break;
        case 3: towelMoved(); break;
        case 4: cleanerMoved(); break;
        case 5: creamMoved(); break;
        case 51: rubMoved(kLeft); break;
        case 52: rubMoved(kRight); break;
        case 6:
            Shiner.follow(TouchPoint, screenRatio());
            Coats.coatHits(NailCoats::Shiner, Shiner.probe, [this] { Tool_6_Check(0); });
            break;
        case 7:
            Polish.follow(TouchPoint, screenRatio());
            Coats.coatHits(NailCoats::Polish, Polish.probe, [this] { Tool_7_Check(0); });
            break;
        default: break;
    }
}

void HandWashScene::onTouchEnded(Touch& touch) {
    PlayScene::onTouchEnded(touch);
    // Once the shampoo has landed on a hand, restOnHand has set both values to 0, so lifting the
    // finger leaves the bottle there. Both calls clear ActiveTool, so the chain below then matches
    // nothing.
    if (CareStep == 1 && ActiveTool == 1)
        shampooEnded();
    else if (CareStep == 2 && ActiveTool == 2)
        showerEnded();

    // The bowl was let go while still being carried, so it returns to its waiting place and pulses
    // again.
    if (ActiveTool == 100) {
        Bowl->setPosition(at(785, 976));
        Bowl->runAction(pulseForever(sx_, sy_, 1.1f, 0.4f));
        ActiveTool = 0;
    } else if (CareStep == 3 && ActiveTool == 3) {
        wipeEnded(Towel, allWiped(), Cleaner);
    } else if (CareStep == 4 && ActiveTool == 4) {
        for (int j = 1; j <= 6; ++j) NailArrow[j]->setVisible(false);
        wipeEnded(Cleaner, allCleaned(), Cream);
    } else if (CareStep == 5 && ActiveTool == 5) {
        creamEnded();
    } else if (CareStep == 50 && (ActiveTool == 51 || ActiveTool == 52)) {
        // Rubbing is done with the finger alone, so there is no tool to put back.
        ActiveTool = 0;
    } else if ((CareStep == 6 && ActiveTool == 6) || (CareStep == 7 && ActiveTool == 7)) {
        (ActiveTool == 6 ? Shiner : Polish).putBack(screenRatio());
        ActiveTool = 0;
    }
}

void HandWashScene::stopOwnLoops() { stopShowerLoop(); }

void HandWashScene::stopShowerLoop() {
    // ShowerLoopId means something only while the flag is 1. The test lets callers stop the loop
    // without knowing whether it ever started, as when MUSIC is off.
    if (ShowerLoopPlaying != 1) return;
    ShowerLoopPlaying = 0;
    stopEffect(int(ShowerLoopId));
}

// ---- desk pages --------------------------------------------------------

void HandWashScene::arrowTapped(ColumnPager::Arrow arrow) {
    const ColumnPager::Turn t = Pager.turn(arrow);
    Sprite* icon = Pager.arrow(arrow);
    // Ends a squash still running from an earlier tap, so that two never work on the arrow
    // together.
    icon->stopAllActions();
    icon->runAction(jellySquash(sx_, sy_, true));
    log("Next : %d", t.asked);
    if (!t.turned) return;
    if (arrow == ColumnPager::Arrow::kNext) {
        // asked counts pages from 0: forward from page 1 gives 1 and runs Remove_Phase_1, and back
        // from page 2 gives 0 and runs Return_Phase_1.
        if (t.asked == 1) Remove_Phase_1();
        if (t.asked == 2) Remove_Phase_2();
    } else {
        if (t.asked == 0) Return_Phase_1();
        if (t.asked == 1) Return_Phase_2();
    }
    TapSound2();
}

// ---- shampoo -----------------------------------------------------------

void HandWashScene::pickShampoo() {
    Shampoo.pick();
    // Arrows point only at hands still without lather; 100 marks a squeezed hand.
    for (Hand h : {kLeft, kRight}) ShampooArrow[h]->setVisible(ShampooSqueeze[h] != 100);
    ActiveTool = 1;
}

void HandWashScene::restOnHand(const CareTool& tool, Vec2 anchor, Vec2 design) {
    tool.held->setAnchorPoint(anchor);
    tool.held->setPosition(at(design));
    tool.held->runAction(RotateBy::create(0.5f, -50));
    // With both at 0, moves and the release are ignored while the tool lies on the hand. The
    // squeeze sequence must set CareStep again, as ShmpoToolMove does for the shampoo.
    CareStep = 0;
    ActiveTool = 0;
}

void HandWashScene::shampooMoved() {
    const Rect hit = Shampoo.follow(TouchPoint, screenRatio());
    for (Hand h : {kLeft, kRight}) {
        // A hand takes the shampoo once; after that, dragging the bottle over it has no effect.
        if (ShampooSet[h] != 0 || !hit.intersectsRect(HandTarget[h]->getBoundingBox())) continue;
        ShampooSet[h] = 1;
        for (Sprite* arrow : ShampooArrow) arrow->setVisible(false);
        restOnHand(Shampoo, Shampoo.held->getAnchorPoint(), kShampooOnHand[h]);
        // The wait equals the 0.5 s tilt in restOnHand, so the tap is accepted only when the
        // bottle has settled.
        scheduleOnce(h == kLeft ? &HandWashScene::Show_H1 : &HandWashScene::Show_H2, 0.5f);
    }
}

void HandWashScene::Show_H1(float) { awaitTap(ShampooSqueeze[kLeft], kLeft); }
void HandWashScene::Show_H2(float) { awaitTap(ShampooSqueeze[kRight], kRight); }

// Setting the state to 1 is what opens the tap test in onTouchBegan; the hint shows the player
// where to tap.
void HandWashScene::awaitTap(int& state, Hand h) {
    state = 1;
    Hint.Point_Scale_Start(kHintOnHand[h].x, kHintOnHand[h].y);
}

void HandWashScene::squeeze(const CareTool& tool, int& state, Sprite* layer, const char* sound,
                            void (HandWashScene::*next)(float), float delay) {
    playEffect(sound);
    Hint.Point_Hint_Stop();
    tool.held->runAction(pressPulse(sx_, sy_));
    // The state changes before `next` is due, which closes the tap test for the whole delay.
    state = 100;
    scheduleOnce(next, delay);
    // Growing and fading in run side by side for 1 s. For the left hand's shampoo, 0.4 s here plus
    // 0.6 s in ShmpoToolChng takes the bottle away just as the lather is full; on the right it
    // leaves after 0.7 s.
    layer->runAction(ScaleTo::create(1.0f, sx_, sy_));
    layer->runAction(FadeIn::create(1.0f));
}

void HandWashScene::ShmpoToolChng(float) {
    // Restores the normal scale after the press pulse, before the bottle goes back.
    Shampoo.held->setScale(sx_, sy_);
    scheduleOnce(&HandWashScene::ShmpoToolMove, 0.6f);
}

void HandWashScene::ShmpoToolMove(float) {
    Shampoo.putBack(screenRatio());
    // Undoes what restOnHand did: anchor, tilt and the zeroed CareStep. Step 1 is open again, so
    // the other hand can be shampooed.
    Shampoo.held->setAnchorPoint({0, 1});
    Shampoo.held->setRotation(0);
    CareStep = 1;
    ActiveTool = 0;
    scheduleOnce(&HandWashScene::Tool2True, 0);
}

void HandWashScene::Tool2True(float) {
    // After the first hand the other state is not yet 100, so this returns and CareStep stays 1.
    // The second squeeze gets through and opens the shower step.
    if (!bothHands(ShampooSqueeze, 100)) return;
    stopPulse(Shampoo.desk);
    burst();
    CareStep = 2;
    ActiveTool = 0;
    pulse(Shower.desk);
}

// Handles a bottle released away from the hands. The desk icon keeps its pulse because the step is
// still open.
void HandWashScene::shampooEnded() {
    Shampoo.putBack(screenRatio());
    Shampoo.held->setRotation(0);
    for (Sprite* arrow : ShampooArrow) arrow->setVisible(false);
    ActiveTool = 0;
}

// ---- shower ------------------------------------------------------------

void HandWashScene::pickShower() {
    Shower.pick();
    // The shower is drawn just above its spray, 551 over 550.
    reorderChild(Shower.held, 551);
    reorderChild(Spray.get(), 550);
    ActiveTool = 2;
}

void HandWashScene::showerMoved() {
    const Rect hit = Shower.follow(TouchPoint, screenRatio());
    for (Hand h : {kLeft, kRight}) {
        if (!hit.intersectsRect(Bubble[h]->getBoundingBox())) continue;
        ShampooArrow[h]->setVisible(false);
        Dust[h]->runAction(FadeOut::create(1.0f));
        // Lather at full opacity 255 loses 3 per move over it, so 84 moves bring it to 3 and mark
        // the hand as rinsed.
        const RampMove m = stepRamp(Bubble[h], kRinse);
        // With the lather gone, the water shines must stop rising too.
        if (m == RampMove::AtEnd) continue;
        // The shines gain as much opacity as the lather loses. For the right hand h is 1, which
        // gives shines 3 and 4.
        for (int k = 1; k <= 2; ++k) stepOpacity(WaterShine[2 * h + k], -kRinse.step);
        if (m != RampMove::Marked) continue;
        // Set before ShampooParticle, which checks both hands; the call for the second hand is
        // therefore the one that celebrates.
        Rinsed[h] = 1;
        ShampooParticle();
        LastSmallParticle = ParticleSystem::create("cleanParticles_small.plist");
        LastSmallParticle->setPosition(Bubble[h]->getPosition());
        LastSmallParticle->setScale(sy_);
        addChild(LastSmallParticle, 100);
    }
    // Stands outside the loop over the hands, so the water is heard wherever the shower moves. The
    // flag keeps later moves from starting a second loop.
    if (MUSIC == 1 && ShowerLoopPlaying == 0) {
        ShowerLoopPlaying = 1;
        ShowerLoopId = playEffect("Shower.mp3", true);
    }
}

void HandWashScene::ShampooParticle() {
    if (!bothHands(Rinsed, 1)) return;
    Vocal_Sound();
    LastBurst = ParticleSystem::create("Clean Stars.plist");
    LastBurst->setPosition(at(393, 546));
    LastBurst->setScale(sy_);
    addChild(LastBurst, 200);
    log("Cmpl......");
}

void HandWashScene::showerEnded() {
    Shower.putBack(screenRatio());
    for (Sprite* arrow : ShampooArrow) arrow->setVisible(false);
    ActiveTool = 0;
    // The step ends on release, not at the moment the second hand is rinsed. With a hand still
    // soapy, CareStep stays 2 and the shower can be taken up again.
    if (bothHands(Rinsed, 1)) {
        CareStep = 0;
        stopPulse(Shower.desk);
        BowlWaiting = 1;
        Bowl->setVisible(true);
        Bowl->runAction(pulseForever(sx_, sy_, 1.1f, 0.4f));
        BowlArrow->setVisible(true);
    }
    stopShowerLoop();
}

// ---- shared routines ---------------------------------------------------

void HandWashScene::Move_Hand_Up(Sprite* sprite) {
    sprite->runAction(MoveTo::create(1.0f, sprite->getPosition() + Vec2(0, 1024 * sy_)));
}

void HandWashScene::Move_Hand_Down(Sprite* sprite) {
    sprite->runAction(MoveTo::create(1.0f, sprite->getPosition() - Vec2(0, 1024 * sy_)));
}

void HandWashScene::burst() {
    LastBurst = ParticleSystem::create("MKU_Hair.plist");
    LastBurst->setPosition(at(384, 512));
    addChild(LastBurst, 200);
}

// The praise voice together with the sparkle; burst alone is silent, as in Tool2True.
void HandWashScene::ParticalCleanStars() {
    Vocal_Sound();
    burst();
}
