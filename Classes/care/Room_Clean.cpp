/*
 * Runs a cleaning level as a chain of stages held in CleanStage: 0 for the dust, 1 to 4 for the
 * desk tools and 5 for the next button. The touch handlers route each event by stage, and
 * ActiveTool holds the dust piece or tool under the finger, 0 for none. A tool wears its target's
 * opacity down in moveTool, and Method_1 to Method_4 decide whether the stage is finished.
 * openStage moves on to stages 2 to 4, while Method_0_resume opens stage 1 and Method_4 stage 5.
 */
#include "care/Room_Clean.h"

#include <string>

#include "care/CareChrome.h"
#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"
#include "shell/OpacityRamp.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// Index 0 is a filler, since pieces, desks and tools are numbered from 1. dustEnded sends a missed
// piece back to these same spots.
constexpr Vec2 kDustHome[8] = {{}, {377, 466}, {718, 242}, {482, 347}, {236, 240},
                               {560, 247}, {230, 502}, {313, 313}};
constexpr Vec2 kDeskPlace[5] = {{}, {267, 61}, {377, 60}, {503, 63}, {614, 59}};
constexpr Vec2 kHeldPark{2000, 2000};
constexpr Vec2 kFarPark{5000, 5000};

ChromeStyle roomChrome() {
    ChromeStyle s;
    s.spots = {{{-320, 300}, {-320, 180}, {-320, 60}, {-320, -60}}};
    s.averagedItemScale = true;
    s.menuZ = 10;
    s.settingsSound = "Click_2.mp3";
    s.tapSound = "Click_3.mp3";
    s.logsMenuClosed = true;
    s.praiseRange = 9;
    s.praiseFallback.clear();
    return s;
}

// At z 200 the button stands above the large bursts, which are added at z 100.
NextButtonStyle roomNextButton() {
    NextButtonStyle s = careChainNextButton();
    s.z = 200;
    return s;
}

}  // namespace

Scene* Room_Clean::createScene() { return sceneHolding<Room_Clean>(); }

void Room_Clean::startDeskPulse(Sprite* desk) { desk->runAction(pulseForever(sx_, sy_, 1.1f, 0.5f)); }

bool Room_Clean::init() {
    if (!Layer::init()) return false;
    listenForKeys();
    CleanStage = 0;
    readScreen();

    Background = addSprite("Room_BG.png", {384, 512}, 0);
    // At z -1 this target, like the probe dots below, lies under the background at 0. It is not
    // seen, but its box still serves the hit test.
    BinTarget = addSprite("RC_Dustbin_Dot.png", {82, 172}, -1);
    BinLayer[1] = addSprite("RC_Dustbin_1.png", {79, 116}, 4);
    BinLayer[2] = addSprite("RC_Dustbin_2.png", {79, 116}, 4);
    BinLayer[3] = addSprite("RC_Dustbin_3.png", {79, 116}, 5);
    ToolPanel = addSprite("RC_Panel.png", {470, -20}, 6, {0.5f, 0});
    Window = addSprite("RC_Window.png", {195, 837}, 2);
    const Vec2 stains[4] = {{}, {297, 606}, {127, 640}, {653, 776}};
    for (int k = 1; k <= 3; ++k) WallStain[k] = addSprite(numberedName("RC_Wall_Color_", k), stains[k], 2);
    Water[1] = addSprite("RC_Water_1.png", {252, 249}, 2);
    Water[2] = addSprite("RC_Water_2.png", {459, 205}, 2);
    GroundDust[1] = addSprite("RC_Ground_Dust_1.png", {601, 290}, 2);
    GroundDust[2] = addSprite("RC_Ground_Dust_2.png", {369, 293}, 2);
    Web[1] = addSprite("RC_Web_1.png", {482, 563}, 2);
    Web[2] = addSprite("RC_Web_2.png", {129, 490}, 2);
    for (int k = 1; k <= 7; ++k) DustPiece[k] = addSprite(numberedName("RC_Dust_", k), kDustHome[k], 2);
    for (int k = 1; k <= 3; ++k) {
        HintArrow[k] = addSprite("Arrow_Right.png", kFarPark, 50, {0, 0});
        HintArrow[k]->runAction(pulseForever(sx_, sy_, 1.1f, 0.5f));
    }
    for (int n = 1; n <= 4; ++n) ToolDesk[n] = addSprite(numberedName("RC_Desk_T", n), kDeskPlace[n], 6);
    startDeskPulse(ToolDesk[1]);
    HeldTool[1] = addSprite("RC_Up_T1.png", kHeldPark, 6, {1, 0});
    HeldTool[2] = addSprite("RC_Up_T2.png", kHeldPark, 6, {1, 0});
    // ProbeDot[1] stays null because the first tool is tested by its own box, so code that moves a
    // probe by tool number has to check it first.
    ProbeDot[2] = addSprite("RC_Up_T2.png", {5055500, 5055500}, -1, {1, 0});
    HeldTool[3] = addSprite("RC_Up_T3.png", kHeldPark, 6, {1, 0});
    ProbeDot[3] = addSprite("RC_Up_T3.png", {5055500, 5555000}, -1, {1, 0});
    HeldTool[4] = addSprite("RC_Up_T4.png", kHeldPark, 6);
    ProbeDot[4] = addSprite("RC_Dustbin_Dot.png", {5055500, 5005550}, -1);
    ProbeDot[4]->setScale(3 * sx_, 3 * sy_);
    Hint.attach(addSprite("Hint_Hand.png", {5000000, 5000000}, 100, {0.1f, 0.9f}), sx_, sy_);
    buildNextButton(roomNextButton());
    // Must follow the creation of the panel and all four desks, as it uses each of them. They then
    // stay hidden until the last dust piece is in.
    Panel_Out();

    buildChrome(roomChrome(), &Room_Clean::createScene);
    listenForTouches();
    Hint.Point_Move_Start(226, 496, 83, 192);
    return true;
}

void Room_Clean::Panel_Show() {
    ToolPanel->setVisible(true);
    for (int n = 1; n <= 4; ++n) ToolDesk[n]->setVisible(true);
}

void Room_Clean::Panel_Out() {
    ToolPanel->setVisible(false);
    for (int n = 1; n <= 4; ++n) ToolDesk[n]->setVisible(false);
}

// ---- touch frame -------------------------------------------------------

bool Room_Clean::onTouchBegan(Touch& touch) {
    touchHead(touch);
    if (CleanStage == 0) dustBegan();
    if (CleanStage >= 1 && CleanStage <= 4) {
        if (ToolDesk[CleanStage]->getBoundingBox().containsPoint(TouchPoint)) pickTool(CleanStage);
    } else if (CleanStage == 5 && onNextButton()) {
        playEffect("Necklace_Sound.mp3");
        NextButton->runAction(pressPulse(sx_, sy_));
        goToLevelMap();
    }
    return true;
}

void Room_Clean::onTouchMoved(Touch& touch) {
    takeTouch(touch);
    // In stages 1 to 4 a move counts only while that stage's own tool is held. When a stage ends
    // ActiveTool becomes 0, so a finger still down moves nothing more, and its lift drops nothing.
    if (CleanStage == 0)
        dustMoved();
    else if (CleanStage <= 4 && ActiveTool == CleanStage)
        moveTool(CleanStage);
}

void Room_Clean::onTouchEnded(Touch& touch) {
    takeTouch(touch);
    log("x==>%f,y==>%f", TouchPoint.x, TouchPoint.y);
    if (CleanStage == 0)
        dustEnded();
    else if (CleanStage <= 4 && ActiveTool == CleanStage)
        dropTool(CleanStage);
}

// ---- stage 0: dust into the bin ----------------------------------------

void Room_Clean::dustBegan() {
    // The loop does not stop at the first hit. If the boxes of pieces 3 and 7 both hold the point,
    // both are raised to z 50 but ActiveTool ends as 7.
    for (int k = 1; k <= 7; ++k) {
        if (!DustPiece[k]->getBoundingBox().containsPoint(TouchPoint)) continue;
        playEffect("Tap_1.mp3");
        Hint.Point_Hint_Stop();
        ActiveTool = k;
        reorderChild(DustPiece[k], 50);
    }
}

void Room_Clean::dustMoved() {
    if (ActiveTool < 1 || ActiveTool > 7) return;
    int k = ActiveTool;
    BinLayer[3]->setVisible(false);
    DustPiece[k]->setPosition(TouchPoint);
    if (DustPiece[k]->getBoundingBox().intersectsRect(BinTarget->getBoundingBox())) {
        // Set as soon as the boxes meet during the drag; the player need not let go over the bin.
        DustInBin[k] = 1;
        Method_0_pause();
    }
}

void Room_Clean::dustEnded() {
    if (ActiveTool < 1 || ActiveTool > 7) return;
    int k = ActiveTool;
    stopWorkLoop();
    playEffect("Tap_7.mp3");
    BinLayer[3]->setVisible(true);
    DustPiece[k]->runAction(MoveTo::create(0.1f, at(kDustHome[k])));
    ActiveTool = 0;
}

// Locks the menu and the listeners while the piece jumps into the bin. ActiveTool must still name
// the piece here; Method_0_resume clears it when the jump is over.
void Room_Clean::Method_0_pause() {
    for (MenuItemImage* item : Items) item->setEnabled(false);
    pauseListeners();
    playEffect("Earring_Sound.mp3");
    // Raised from z 4 to 60, above the dragged piece at 50, so the piece drops behind this layer
    // of the bin.
    reorderChild(BinLayer[2], 60);
    Sprite* piece = DustPiece[ActiveTool];
    piece->runAction(JumpTo::create(1.0f, at(86, 76), 100, 1));
    piece->runAction(RotateBy::create(1.0f, 360));
    piece->runAction(ScaleBy::create(1.0f, 0));
    // The delay matches the 1 s of the three actions, so input comes back when the piece has
    // shrunk to nothing.
    scheduleOnce(&Room_Clean::Method_0_resume, 1.0f);
}

void Room_Clean::Method_0_resume(float) {
    // The items get back the state they had before the jump: enabling the
    // folded ones too would let a tap on the settings spot fire restart.
    Items[0]->setEnabled(true);
    for (int i = 1; i < 4; ++i) Items[i]->setEnabled(!MenuClosed);
    resumeListeners();
    BinLayer[3]->setVisible(true);
    reorderChild(BinLayer[2], 4);
    // Checked after every piece: with six of the seven flags set, allIn is false and stage 0 goes
    // on.
    bool allIn = true;
    for (int k = 1; k <= 7; ++k) allIn = allIn && DustInBin[k] == 1;
    if (allIn) {
        ParticalCleanStars();
        Panel_Show();
        CleanStage = 1;
        Hint.Point_Scale_Start(267, 61);
    }
    // Without this, a finger still down after the jump could drag the binned piece again, or its
    // lift would send the piece home.
    ActiveTool = 0;
}

void Room_Clean::ParticalCleanStars() {
    playEffect("Velly_Sound.mp3");
    Vocal_Sound();
    DustBurst = ParticleSystem::create("port_BG_puzzleExplosion.plist");
    DustBurst->setPosition(at(384, 512));
    DustBurst->setScale(sy_);
    addChild(DustBurst, 100);
}

// ---- stages 1 to 4: the desk tools --------------------------------------

void Room_Clean::pickTool(int n) {
    playEffect("Tap_1.mp3");
    Hint.Point_Hint_Stop();
    switch (n) {
        case 1:
            HintArrow[1]->setPosition(at(213, 812));
            break;
        case 2:
            for (int k = 1; k <= 3; ++k) HintArrow[k]->setPosition(WallStain[k]->getPosition());
            break;
        case 3:
            HintArrow[1]->setPosition(at(497, 579));
            HintArrow[2]->setPosition(at(112, 491));
            break;
        case 4:
            // Ends the pulse and any sweep left from an earlier pick, so that two sweeps never
            // pull the arrow at once.
            HintArrow[1]->stopAllActions();
            HintArrow[1]->setPosition(at(692, 266));
            HintArrow[1]->runAction(RepeatForever::create(
                Sequence::create({MoveTo::create(2.0f, at(219, 285)), MoveTo::create(2.0f, at(692, 266))})));
            break;
    }
    ToolDesk[n]->stopAllActions();
    ActiveTool = n;
    reorderChild(HeldTool[n], 50);
}

// Moves the tool and its probe, then wears down the first unfinished target the hit box meets.
// Only one target changes per move event, and with overlapping targets the order in the list
// decides: in stage 4 the dust goes before the water.
void Room_Clean::moveTool(int n) {
    Rect hitBox;
    Sprite* target = nullptr;
    if (n == 4) {
        HeldTool[4]->setPosition(TouchPoint + at(-40, -100));
        // The fourth probe hangs 100 design units below its tool, so the floor is cleaned under
        // the tool and not at the finger.
        ProbeDot[4]->setPosition(TouchPoint + at(-40, -200));
    } else {
        HeldTool[n]->setPosition(TouchPoint);
        if (ProbeDot[n]) ProbeDot[n]->setPosition(TouchPoint);
    }
    Panel_Out();
    hitBox = (n == 1 ? HeldTool[1] : ProbeDot[n])->getBoundingBox();
    switch (n) {
        case 1: target = static_cast<Sprite*>(firstUnfinishedTarget({Window}, hitBox)); break;
        case 2:
            target = static_cast<Sprite*>(firstUnfinishedTarget({WallStain[1], WallStain[2], WallStain[3]}, hitBox));
            break;
        case 3: target = static_cast<Sprite*>(firstUnfinishedTarget({Web[1], Web[2]}, hitBox)); break;
        case 4:
            target = static_cast<Sprite*>(
                firstUnfinishedTarget({GroundDust[1], GroundDust[2], Water[1], Water[2]}, hitBox));
            break;
    }
    // Leaving the target only silences the loop; the opacity reached so far is kept.
    if (!target) {
        stopWorkLoop();
        return;
    }
    startWorkLoop("Mask.mp3");
    if (n == 1) HintArrow[1]->setPosition(at(kFarPark));
    if (n == 4) {
        HintArrow[1]->stopAllActions();
        HintArrow[1]->setPosition(at(500000, 500000));
    }
    // One unit goes per move event in contact, so a target starting at 255 is finished by the
    // 255th such event. The code below therefore runs once for each target.
    if (stepOpacity(target, -1) > 0) return;
    stopWorkLoop();
    if (n == 1) {
        Method_1();
        return;
    }
    if (n == 2) {
        for (int k = 1; k <= 3; ++k) {
            if (target != WallStain[k]) continue;
            targetCleaned(target, HintArrow[k]);
            StainDone[k] = 1;
        }
        Method_2();
    } else if (n == 3) {
        for (int k = 1; k <= 2; ++k) {
            if (target != Web[k]) continue;
            targetCleaned(target, HintArrow[k]);
            WebDone[k] = 1;
        }
        Method_3();
    } else {
        Sprite* const floor[5] = {nullptr, GroundDust[1], GroundDust[2], Water[1], Water[2]};
        for (int j = 1; j <= 4; ++j) {
            if (target != floor[j]) continue;
            targetCleaned(target, nullptr);
            FloorDone[j] = 1;
        }
        Method_4();
    }
}

// The arrow is hidden and not just moved, because pickTool places the arrows again at each pick
// and would otherwise point at a target already clean.
void Room_Clean::targetCleaned(Sprite* target, Sprite* arrow) {
    if (arrow) arrow->setVisible(false);
    playEffect("Necklace_Sound.mp3");
    ParticleSystem* burst = ParticleSystem::create("puzzleExplosion.plist");
    burst->setPosition(target->getPosition());
    addChild(burst, 2);
}

void Room_Clean::parkArrows(int count) {
    for (int k = 1; k <= count; ++k) HintArrow[k]->setPosition(at(kFarPark));
}

// Puts the tool away without ending the stage. Target opacities and done flags are left alone, so
// the next pick carries on from there.
void Room_Clean::dropTool(int n) {
    stopWorkLoop();
    playEffect("Tap_7.mp3");
    ToolDesk[n]->setVisible(true);
    Panel_Show();
    parkArrows(n == 2 || n == 3 ? 3 : 1);
    HeldTool[n]->setPosition(at(kHeldPark));
    ProbeDot[2]->setPosition(at(kFarPark));
    ProbeDot[4]->setPosition(at(kFarPark));
    ProbeDot[3]->setPosition(at(50500, 50500));
    ActiveTool = 0;
}

void Room_Clean::Method_1() {
    stopWorkLoop();
    ParticleSystem* stars = ParticleSystem::create("Clean Stars.plist");
    stars->setPosition(Window->getPosition());
    addChild(stars, 2);
    openStage(2);
}

// Called after each cleaned stain, and moves on only when all three flags are set, in whatever
// order they were cleaned.
void Room_Clean::Method_2() {
    stopWorkLoop();
    if (!(StainDone[1] && StainDone[2] && StainDone[3])) return;
    showArrowsAgain();
    openStage(3);
}

void Room_Clean::Method_3() {
    if (!(WebDone[1] && WebDone[2])) return;
    stopWorkLoop();
    showArrowsAgain();
    openStage(4);
}

// The next stage uses the same arrows, so those hidden by targetCleaned must be visible again
// before pickTool places them.
void Room_Clean::showArrowsAgain() {
    for (int k = 1; k <= 3; ++k) HintArrow[k]->setVisible(true);
    parkArrows(3);
}

// Tools and stages share their numbers: openStage(3) parks tool 2 and its probe, then sets desk 3
// pulsing. The arrays end at 4, so stage 5 is opened by Method_4 instead.
void Room_Clean::openStage(int next) {
    playEffect("Flower_Sound.mp3");
    Vocal_Sound();
    Panel_Show();
    HeldTool[next - 1]->setPosition(at(kHeldPark));
    if (ProbeDot[next - 1]) ProbeDot[next - 1]->setPosition(at(kFarPark));
    startDeskPulse(ToolDesk[next]);
    CleanStage = next;
    ActiveTool = 0;
    Hint.Point_Scale_Start(kDeskPlace[next].x, kDeskPlace[next].y);
}

// Ends the last tool stage once both dust patches and both puddles are done. The panel stays
// hidden, as moveTool left it, and the listeners stay paused until lc runs a second later.
void Room_Clean::Method_4() {
    if (!(FloorDone[1] && FloorDone[2] && FloorDone[3] && FloorDone[4])) return;
    pauseListeners();
    stopWorkLoop();
    playEffect("Flower_Sound.mp3");
    Vocal_Sound();
    HintArrow[1]->setPosition(at(kFarPark));
    HeldTool[4]->setPosition(at(kHeldPark));
    ProbeDot[4]->setPosition(at(kFarPark));
    CleanStage = 5;
    ActiveTool = 0;
    scheduleOnce(&Room_Clean::lc, 1.0f);
}

// Disables the menu items before the listeners resume, then brings in the button that onTouchBegan
// accepts in stage 5. Level 2 is unlocked here, before that button is pressed.
void Room_Clean::lc(float) {
    for (MenuItemImage* item : Items) item->setEnabled(false);
    resumeListeners();
    CompleteBurst = ParticleSystem::create("Main_BG_Part.plist");
    CompleteBurst->setPosition(at(384, 1024));
    CompleteBurst->setScale(sy_);
    addChild(CompleteBurst, 100);
    bringNextButtonIn();
    unlockLevel(2);
}
