// The foot spa's touch handlers, dispatching over the chain's state, and
// its first two steps: soap and shower.
#include "care/Foot_Spa.h"
#include "engine/actions/Actions.h"
#include "shell/OpacityRamp.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// One unit up per move with the mark at 255, so foam starting from 0 would need 255 moves under
// the soap.
constexpr OpacityRamp kSoapRamp{+1, 255};
// A rinsed foot's foam falls to 3 (sparkle and praise), then to 0; the move
// after that marks the foot rinsed.
constexpr OpacityRamp kShowerRamp{-3, 3};
}  // namespace

// Leaves its choice in ActiveTool for the moved and ended handlers, and returns true whether or
// not a tool was hit.
bool Foot_Spa::onTouchBegan(Touch& touch) {
    touchHead(touch);
    if (onNextButton()) {
        goToLevelMap();
        TapSound2();
    }
    // Each pick is tested on its own; none looks at what is already held.
    if (Soap.touchedAt(TouchPoint)) {
        Soap.pick();
        // Raised to z 10 while in the hand, so that it is drawn over siblings with a lower z.
        reorderChild(SoapHeld, 10);
        HintArrow->setVisible(false);
        ActiveTool = 1;
    }
    if (Shower.touchedAt(TouchPoint)) {
        Shower.pick();
        TapSound();
        reorderChild(ShowerHeld, 10);
        HintArrow->setVisible(false);
        ActiveTool = 2;
    }
    if (Cutter.touchedAt(TouchPoint)) {
        Cutter.pick();
        reorderChild(CutterDesk, 10);
        HintArrow->setVisible(false);
        ActiveTool = 3;
        // Only uncut nails get an arrow: with nail 2 already cut, a new pick shows arrows 1, 3 and
        // 4.
        for (int k = 1; k <= 4; ++k) CutArrow[k]->setVisible(NailCut[k] != 1);
    }
    if (Scrub.touchedAt(TouchPoint)) {
        Scrub.pick();
        reorderChild(ScrubBrush, 10);
        HintArrow->setVisible(false);
        ActiveTool = 4;
        // Nail 1 has no nail before it, so its own clean flag decides. The later arrows depend on
        // the previous nail: with nail 3 cleaned last, only ScrubTurn[3] is 1 and only arrow 4
        // shows.
        ScrubArrow[1]->setVisible(DirtyNailClean[1] != 1);
        for (int k = 2; k <= 6; ++k) ScrubArrow[k]->setVisible(ScrubTurn[k - 1] == 1);
    }
    // The jugs and the basket have no CareTool record; a ready flag is their gate, and sprite 1 of
    // the jug's array is the one tested for the pick.
    if (JugReady == 1 && HotJug[1]->getBoundingBox().containsPoint(TouchPoint)) pickJug(HotJug, 45);
    if (FlowerJugReady == 1 && FlowerJug[1]->getBoundingBox().containsPoint(TouchPoint)) pickJug(FlowerJug, 55);
    if (FlowerBasketReady == 1 && FlowerBasket->getBoundingBox().containsPoint(TouchPoint)) pickBasket();
    // Tested ahead of the coats: while the flag is 1, neither shiner nor polish can be picked,
    // whatever CareStep holds.
    if (TowelReady == 1) {
        if (Towel.touchedAt(TouchPoint)) {
            Towel.pick();
            HintArrow->setVisible(false);
            TowelDesk->stopAllActions();
            TowelHeld->setVisible(true);
            ActiveTool = 60;
        }
    } else if (CareStep == 6) {
        if (Shiner.touchedAt(TouchPoint)) {
            Shiner.pick();
            HintArrow->setVisible(false);
            ActiveTool = 6;
        }
    } else if (CareStep == 7) {
        if (Polish.touchedAt(TouchPoint)) {
            Polish.pick();
            HintArrow->setVisible(false);
            ActiveTool = 7;
        }
    }
    return true;
}

void Foot_Spa::onTouchMoved(Touch& touch) {
    takeTouch(touch);
    // A block that ends a use clears ActiveTool, so later blocks stay quiet.
    if (ActiveTool == 1) soapMoved();
    if (ActiveTool == 2) showerMoved();
    if (ActiveTool == 3) cutterMoved();
    if (ActiveTool == 4) scrubMoved();
    if (ActiveTool == 45) jugMoved(HotJug);
    if (ActiveTool == 55) jugMoved(FlowerJug);
    if (ActiveTool == 5) basketMoved();
    if (ActiveTool == 60) {
        towelMoved();
    } else if (ActiveTool == 6) {
        Shiner.follow(TouchPoint, screenRatio());
        // The check runs inside the hit callback, so the step can end in the middle of a move. The
        // else-if chain keeps that same move from going on into the polish block.
        Coats.coatHits(NailCoats::Shiner, ShinerProbe, [this] { Tool_6_Check(0); });
    } else if (ActiveTool == 7) {
        Polish.follow(TouchPoint, screenRatio());
        Coats.coatHits(NailCoats::Polish, PolishProbe, [this] { Tool_7_Check(0); });
    }
}

void Foot_Spa::onTouchEnded(Touch& touch) {
    PlayScene::onTouchEnded(touch);
    // A step that finished during the moves has already cleared ActiveTool, so its touch end
    // matches none of these tests.
    if (ActiveTool == 1) soapEnded();
    if (ActiveTool == 2) showerEnded();
    if (ActiveTool == 3) cutterEnded();
    if (ActiveTool == 4) scrubEnded();
    if (ActiveTool == 45) jugEnded(HotJug);
    if (ActiveTool == 55) jugEnded(FlowerJug);
    if (ActiveTool == 5) basketEnded();
    if (ActiveTool == 60)
        towelEnded();
    else if (CareStep == 6 && ActiveTool == 6)
        coatEnded(Shiner);
    else if (CareStep == 7 && ActiveTool == 7)
        coatEnded(Polish);
}

void Foot_Spa::soapMoved() {
    Rect hit = Soap.follow(TouchPoint, screenRatio());
    // Only the first foam still growing under the soap takes the move.
    for (int k = 1; k <= 2; ++k) {
        // Foam at its end is passed over: with the soap across both feet, foot 1 grows to 255
        // first and only then does foot 2 start to take the moves.
        if (!hit.intersectsRect(Foam[k]->getBoundingBox()) || kSoapRamp.atEnd(Foam[k]))
            continue;
        startWorkLoop("Mask.mp3");
        // Marked comes on the move that reaches 255. The test above skips this foam from then on,
        // so the burst, the praise and the fading of the dirt happen once per foot.
        if (stepRamp(Foam[k], kSoapRamp) == RampMove::Marked) {
            Sparkle = burst("Clean_Face.plist", Foam[k]->getPosition(), 200, false);
            Soaped[k] = 1;
            Dirt[k]->runAction(FadeOut::create(1.0f));
            Vocal_Sound();
        }
        return;
    }
    // Reached only when no foam took the move, so the sound stops off the feet and over finished
    // foam alike.
    stopWorkLoop();
}

void Foot_Spa::soapEnded() {
    stopWorkLoop();
    ActiveTool = 0;
    Soap.putBack(screenRatio());
    // Completion is looked at on release, not in soapMoved, so the soap stays in the hand after
    // the second foot is done.
    if (allSoaped()) {
        HintArrow->setVisible(false);
        MaskCmplt();
    } else {
        HintArrow->setVisible(true);
    }
}

void Foot_Spa::MaskCmplt() {
    if (!allSoaped()) return;
    CareStep = 2;
    showHintArrowAt({294.146057f, 265});
}

void Foot_Spa::showerMoved() {
    Rect hit = Shower.follow(TouchPoint, screenRatio());
    // The loop runs for the whole use, over the feet or not.
    startWorkLoop("Shower.mp3");
    // Unlike the soap, the water steps every foam it overlaps, so both feet can be rinsed in the
    // same moves.
    stepOverlapping({Foam[1], Foam[2]}, hit, kShowerRamp, [this](std::size_t i, RampMove m) {
        int k = int(i) + 1;
        // From 255 in steps of 3, move 84 reaches 3 and is Marked, move 85 reaches 0, and move 86
        // gives AtEnd and sets the flag. Further moves only write the same values again.
        if (m == RampMove::AtEnd) {
            Rinsed[k] = 1;
            WetShine[2 * k - 1]->setOpacity(255);
            WetShine[2 * k]->setOpacity(255);
        } else if (m == RampMove::Marked) {
            Sparkle = burst("Clean_Face.plist", Foam[k]->getPosition(), 200, false);
            Vocal_Sound();
        }
    });
}

void Foot_Spa::showerEnded() {
    stopWorkLoop();
    ActiveTool = 0;
    Shower.putBack(screenRatio());
    if (allRinsed()) {
        // The shines stay for 1 s and then fade for 1 s, gone about 2 s after release; the cutting
        // step opens at once without waiting for them.
        scheduleOnce(&Foot_Spa::WaterHide, 1.0f);
        scheduleOnce(&Foot_Spa::WaterHide2, 1.0f);
        HintArrow->setVisible(false);
        ShawerCmplt();
    } else {
        HintArrow->setVisible(true);
    }
}

void Foot_Spa::ShawerCmplt() {
    if (!allRinsed()) return;
    CareStep = 3;
    showHintArrowAt({475.982269f, 220.447449f});
}

void Foot_Spa::WaterHide(float) {
    WetShine[1]->runAction(FadeOut::create(1.0f));
    WetShine[2]->runAction(FadeOut::create(1.0f));
}

void Foot_Spa::WaterHide2(float) {
    WetShine[3]->runAction(FadeOut::create(1.0f));
    WetShine[4]->runAction(FadeOut::create(1.0f));
}
