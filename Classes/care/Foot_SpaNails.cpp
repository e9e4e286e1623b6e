// The foot spa's nail cutting (four nails, any order, each cut a 1.9 s
// animation with no tool answering) and scrubbing (six nails, in order).
#include "care/Foot_Spa.h"
#include "engine/actions/Actions.h"
#include "shell/OpacityRamp.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// Slot 0 is filler, so nail k indexes its own place directly.
constexpr Vec2 kCutPlace[5] = {{},
                               {464.866791f, 314.324677f},
                               {517.779846f, 320.31485f},
                               {553.720825f, 338.285309f},
                               {582.673279f, 372.229584f}};
constexpr Vec2 kScrubSparkle[7] = {{}, {147, 417}, {245, 321}, {304, 319}, {460, 321}, {562, 342}, {590, 374}};
constexpr OpacityRamp kScrubRamp{-3, 3};
}  // namespace

bool Foot_Spa::allCut() const {
    for (int k = 1; k <= 4; ++k)
        if (NailCut[k] != 1) return false;
    return true;
}

bool Foot_Spa::allScrubbed() const {
    for (int k = 1; k <= 6; ++k)
        if (DirtyNailClean[k] != 1) return false;
    return true;
}

void Foot_Spa::cutterMoved() {
    Rect hit = Cutter.follow(TouchPoint, screenRatio());
    using Fall = void (Foot_Spa::*)(float);
    static constexpr Fall falls[5] = {nullptr, &Foot_Spa::Nail_1_Move, &Foot_Spa::Nail_4_Move,
                                      &Foot_Spa::Nail_6_Move, &Foot_Spa::Nail_7_Move};
    for (int k = 1; k <= 4; ++k) {
        // NailCut is raised at the hit, so a nail that has been cut is skipped on later moves and
        // cannot start the animation twice.
        if (NailCut[k] != 0 || !hit.intersectsRect(CutTarget[k]->getBoundingBox())) continue;
        CutArrow[k]->setVisible(false);
        CutterDesk->setVisible(false);
        CutterAnim->setRotation(8);
        CutterAnim->setPosition(at(kCutPlace[k]));
        CutterAnim->setVisible(true);
        NailCut[k] = 1;
        // Must be cleared here: otherwise lifting the finger would run cutterEnded, which shows
        // the desk icon and sets CareStep back to 3 while the cut is still playing.
        ActiveTool = 0;
        CareStep = 0;
        // Each callback schedules the next. Counted from the hit, the texture changes at 0.5 and
        // 0.7 s, the cutter turns at 0.9 s, the texture changes again at 1.2 and 1.4 s, and
        // Tool_3_Move ends the cut at 1.9 s.
        scheduleOnce(&Foot_Spa::CutterChng, 0.5f);
        // Timed by itself, outside that sequence: 1.3 s lies between the second pair of texture
        // changes, so the tip drops during the second snip. Changing the delays above means
        // adjusting this one too.
        scheduleOnce(falls[k], 1.3f);
    }
}

void Foot_Spa::CutterChng(float) {
    TapSound2();
    CutterAnim->setTexture("FS_Tool_Up_3x.png");
    scheduleOnce(&Foot_Spa::CutterChng2, 0.2f);
}

void Foot_Spa::CutterChng2(float) {
    CutterAnim->setTexture("FS_Tool_Up_3.png");
    scheduleOnce(&Foot_Spa::Tool3_Rotate, 0.2f);
}

void Foot_Spa::Tool3_Rotate(float) {
    CutterAnim->runAction(RotateTo::create(0.3f, -8));
    scheduleOnce(&Foot_Spa::CutterChng3, 0.3f);
}

void Foot_Spa::CutterChng3(float) {
    TapSound2();
    CutterAnim->setTexture("FS_Tool_Up_3x.png");
    scheduleOnce(&Foot_Spa::CutterChng4, 0.2f);
}

void Foot_Spa::CutterChng4(float) {
    CutterAnim->setTexture("FS_Tool_Up_3.png");
    scheduleOnce(&Foot_Spa::Tool_3_Move, 0.5f);
}

void Foot_Spa::Tool_3_Move(float) {
    // The arrows of nails still uncut stayed on through the animation and go out here; the next
    // pick shows them again.
    for (int k = 1; k <= 4; ++k) CutArrow[k]->setVisible(false);
    CutterAnim->setVisible(false);
    CutterDesk->setVisible(true);
    CutterDesk->setRotation(0);
    Cutter.putBack(screenRatio());
    if (allCut()) {
        CareStep = 4;
        showHintArrowAt({585.703674f, 220.447449f});
    } else {
        CareStep = 3;
        HintArrow->setVisible(true);
    }
}

// The fall takes 2 s from 1.3 s, so a tip is still moving until 3.3 s after the hit, well after
// the cutter is back on the desk.
void Foot_Spa::dropNailTip(int k) { NailTip[k]->runAction(MoveTo::create(2.0f, at(384, -1662))); }
void Foot_Spa::Nail_1_Move(float) { dropNailTip(1); }
void Foot_Spa::Nail_4_Move(float) { dropNailTip(2); }
void Foot_Spa::Nail_6_Move(float) { dropNailTip(3); }
void Foot_Spa::Nail_7_Move(float) { dropNailTip(4); }

// Only a touch that cut nothing comes here, which is why CareStep can return to 3 without asking
// allCut.
void Foot_Spa::cutterEnded() {
    ActiveTool = 0;
    CutterDesk->setRotation(0);
    Cutter.putBack(screenRatio());
    for (int k = 1; k <= 4; ++k) CutArrow[k]->setVisible(false);
    CareStep = 3;
    HintArrow->setVisible(true);
}

void Foot_Spa::scrubMoved() {
    Scrub.follow(TouchPoint, screenRatio());
    // Nail 1 always answers, nail k + 1 once nail k is clean; a clean nail
    // drops the brush, so the box is read afresh for each nail.
    for (int k = 1; k <= 6; ++k) {
        bool answers = k == 1 || ScrubTurn[k - 1] == 1;
        if (!answers || !ScrubBrush->getBoundingBox().intersectsRect(DirtyNail[k]->getBoundingBox())) continue;
        ScrubArrow[k]->setVisible(false);
        // A nail that has passed its mark no longer gives Marked, so rubbing the clean nail 1
        // again does not send the brush back to the desk.
        if (stepRamp(DirtyNail[k], kScrubRamp) != RampMove::Marked) continue;
        // Has to come before RedDotParticle, which asks allScrubbed; the other way round, the
        // sixth nail would not end the step.
        DirtyNailClean[k] = 1;
        RedDotParticle();
        NailDustParticle(k);
        // Clearing all six first leaves a single nail open after this one: once nail 2 is clean
        // only slot 2 is 1, so nail 3 answers and nail 4 does not.
        for (int j = 1; j <= 6; ++j) ScrubTurn[j] = 0;
        ScrubTurn[k] = 1;
        playEffect("Earring_Sound.mp3");
    }
}

void Foot_Spa::RedDotParticle() {
    HintArrow->setVisible(true);
    ScrubBrush->setPosition(at(602.664429f, 96.607849f));
    // Ends the hold after every nail, not just the sixth, so the brush has to be picked up again
    // for the next one.
    ActiveTool = 0;
    if (!allScrubbed()) return;
    Vocal_Sound();
    Sparkle = burst("Clean Stars.plist", at(384, 332), 200, true);
    CareStep = 5;
    ActiveTool = 0;
    HintArrow->setVisible(false);
    scheduleOnce(&Foot_Spa::ToolHide, 1.0f);
}

void Foot_Spa::NailDustParticle(int k) { Sparkle = burst("star_blue.plist", at(kScrubSparkle[k]), 200, true); }

// Runs when the brush is lifted before its nail is clean; a cleaned nail has already cleared
// ActiveTool and placed the brush itself.
void Foot_Spa::scrubEnded() {
    ActiveTool = 0;
    Scrub.putBack(screenRatio());
    for (int k = 1; k <= 6; ++k) ScrubArrow[k]->setVisible(false);
    HintArrow->setVisible(!allScrubbed());
}
