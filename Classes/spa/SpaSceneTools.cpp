// The face-spa touch cycle: what picking and dropping do per item, the page
// tidying and what each tool does on every move.
#include "engine/actions/Actions.h"
#include "shell/GameState.h"
#include "shell/OpacityRamp.h"
#include "shell/Sounds.h"
#include "spa/SpaScene.h"

using namespace engine;

// Soap and both lotions share the single MaskOverlay sprite, so its picture has to be swapped at
// pick-up, before paintMove makes it opaque. The shower ids create the spray here, showerMove
// moves it along, and onToolDropped removes it.
void SpaScene::onToolPicked(int id) {
    switch (id) {
        case 1: MaskOverlay->setTexture("Spa_Soap_Mask.png"); break;
        case 4: MaskOverlay->setTexture("Spa_Lotion_Mask_1.png"); break;
        case 7: MaskOverlay->setTexture("Spa_Lotion_Mask_2.png"); break;
        case 2: case 5: case 8: Create_Shower_Part(); break;
        default: break;
    }
}

void SpaScene::onToolDropped(int id) {
    switch (id) {
        case 2: case 5: case 8: Shower.remove(); break;
        // popperMove hides the hint once a pimple is hit. Making it visible again while parked
        // means the next use of the popper only has to move it.
        case 12:
            PimpleHint->setPosition(Tools.parkPoint());
            PimpleHint->setVisible(true);
            break;
        case 14: NoseHint->setVisible(false); break;
        default: break;
    }
}

void SpaScene::onPageChange(int change, ToolDeskPager::Direction d) {
    const bool forward = d == ToolDeskPager::kForward;
    if (change == 2) MaskOverlay->setTexture(forward ? "Spa_Lotion_Mask.png" : "Spa_Soap_Mask.png");
    // Change 3 taken backwards is the one crossing of these three that keeps the painted mask and
    // the drops.
    if (change == 1 || change == 2 || (change == 3 && forward)) {
        clearTexture();
        Drops.clearAll();
    }
    if (change == 3 || change == 4) askPadsOff();
}

void SpaScene::askPadsOff() {
    // A pad whose `free` is false is still on the eye. Each side has its own timer, so both pads
    // can come off together.
    if (!LeftPad.free) scheduleOnce(&SpaScene::T_101_Action, 0.1f);
    if (!RightPad.free) scheduleOnce(&SpaScene::T_102_Action, 0.1f);
}

// Relies on paintMove having set SoapBrushFlag for the tool in hand just before the call.
void SpaScene::drawTexture() { stampBrush(SoapBrushFlag ? Vec2{0, 50} : Vec2{-50, 100}); }

void SpaScene::onTouchMoved(Touch& touch) {
    const HeldToolSpec* spec = spaTouchMoved(touch);
    if (!spec) return;
    switch (spec->id) {
        case 1: case 4: case 7: paintMove(*spec); break;
        case 2: case 5: case 8: showerMove(*spec); break;
        case 3: case 6: case 9: towelMove(*spec); break;
        case 101: padMove(*spec, LeftPad); break;
        case 102: padMove(*spec, RightPad); break;
        case 11: tweezersMove(*spec); break;
        case 12: popperMove(*spec); break;
        case 13: creamMove(*spec); break;
        case 14: noseStripMove(*spec); break;
        case 15: steamerMove(*spec); break;
        case 16: powderMove(*spec); break;
        default: break;
    }
}

void SpaScene::paintMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    SoapBrushFlag = spec.id == 1;
    // showerMove lowers this opacity, so painting after a partial rinse must restore it or the new
    // strokes would stay faint.
    MaskOverlay->setOpacity(255);
    drawTexture();
    // Contact with the face decides only the sound; the brush has already stamped wherever the
    // finger is.
    if (meets(area, FaceDust))
        startWorkLoop("Mask.mp3");
    else
        stopWorkLoop();
}

void SpaScene::showerMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    Shower.moveTo(spec.probe->getPosition());
    startWorkLoop("Shower.mp3");
    // Opacity 0 means the mask is already rinsed off. Without that test each further move would
    // clear the texture and show all the drops again.
    if (!meets(area, MaskOverlay) || MaskOverlay->getOpacity() == 0) return;
    if (stepOpacity(MaskOverlay, -1) > 0) return;
    clearTexture();
    Show_Face_Part();
    Drops.showAll();
}

void SpaScene::towelMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    // Runs after each wiped drop, not once per move, so the completion check sees every removal.
    Drops.wipeHits(area, [this, id = spec.id] {
        if (id == 3) Clear_Tool_3(0);
        if (id == 6) Clear_Tool_6(0);
        if (id == 9) Clear_Tool_9(0);
    });
}

void SpaScene::padMove(const HeldToolSpec& spec, EyePad& pad) {
    Rect area = Tools.follow(spec, TouchPoint);
    if (!meets(area, pad.target)) return;
    // The side is told by address, so callers must pass the LeftPad or RightPad member itself; a
    // copy would be treated as the right pad.
    const bool left = &pad == &LeftPad;
    if (MUSIC == 1) VocalSound = int(playEffect("Eye mask.mp3"));
    pad.pad->setTexture(left ? "Tool_up_10.png" : "Tool_up_10X.png");
    pad.pad->setAnchorPoint(left ? Vec2{0.55f, 0.4f} : Vec2{0.6f, 0.4f});
    pad.pad->setPosition(at(left ? Vec2{291, 565} : Vec2{497, 565}));
    // From here on askPadsOff will schedule this pad's removal.
    pad.free = false;
    Clear_Tool_10();
    Tools.setActive(0);
}

void SpaScene::tweezersMove(const HeldToolSpec& spec) {
    askPadsOff();
    Rect area = Tools.follow(spec, TouchPoint);
    // Hairs are numbered from 1 and slot 0 is unused. There is no early exit, so a move touching
    // hairs 3 and 4 plucks both, and HairPlucked keeps a falling hair from being plucked again.
    for (int k = 1; k <= 10; ++k) {
        if (HairPlucked[k] || !meets(area, EyebrowHair[k])) continue;
        if (MUSIC == 1) VocalSound = int(playEffect("Twizzer.mp3"));
        HairPlucked[k] = true;
        HeldTool[11]->setTexture("Tool_up_11X.png");
        fallOffScreen(EyebrowHair[k]);
        Clear_Tool_11(0);
        scheduleOnce(&SpaScene::Twizer_Anim, 0.2f);
    }
}

void SpaScene::popperMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    PimpleHint->setPosition(spec.probe->getPosition());
    // One popping takes one pimple: a pimple met alongside it, or by a move
    // before the popping pauses input, would count as popped while its
    // picture stayed on the face for good. It waits for the next popping.
    if (CurrentPimple != 0) return;
    // The lowest number wins: if the tool meets 2 and 4, pimple 2 is taken and 4 keeps state 0.
    for (int k = 1; k <= 5; ++k) {
        if (PimpleState[k] != 0 || !meets(area, AcneMark[k])) continue;
        PimpleHint->setPosition(Tools.parkPoint());
        PimpleHint->setVisible(false);
        PimpleState[k] = 1;
        // Opens the mark to creamMove, which accepts state 1 only, so cream has no effect before
        // popping.
        MarkState[k] = 1;
        CurrentPimple = k;
        scheduleOnce(&SpaScene::pimple_remove_method, 0);
        return;
    }
}

void SpaScene::creamMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    for (int k = 1; k <= 5; ++k) {
        if (MarkState[k] != 1 || !meets(area, AcneMark[k])) continue;
        playEffect("Slide.mp3");
        // Set before the one-second fade, so moves during it neither restart the fade nor replay
        // the sound.
        MarkState[k] = 2;
        AcneMark[k]->runAction(FadeOut::create(1.0f));
        Clear_Tool_13();
    }
}

void SpaScene::noseStripMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    NoseHint->setVisible(true);
    if (!meets(area, NoseTarget)) return;
    playEffect("Mask.mp3");
    NoseStripFree = false;
    Tools.setActive(0);
    // Placed after the tool is deselected, so this is the last position set here; the strip rests
    // there until T_14_Action runs three seconds later.
    spec.held->setPosition(at(384, 505));
    NoseHint->setVisible(false);
    scheduleOnce(&SpaScene::T_14_Action, 3.0f);
}

void SpaScene::steamerMove(const HeldToolSpec& spec) {
    Tools.follow(spec, TouchPoint);
    startWorkLoop("Shower.mp3");
    // Counts steamer moves wherever they happen. Testing for equality reports completion on move
    // 200 and not again on move 201.
    if (++SteamCount == 200) Clear_Tool_15();
}

void SpaScene::powderMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    if (!meets(area, FaceDust)) {
        stopWorkLoop();
        return;
    }
    startWorkLoop("Mask.mp3");
    // The test for opacity above 0 comes first, so once the dust is gone further powdering neither
    // steps it nor repeats the completion check.
    if (FaceDust->getOpacity() > 0 && stepOpacity(FaceDust, -1) == 0) Clear_Tool_16();
}
