// The back-spa touch cycle: what picking and dropping do per tool, the page
// resets, what each tool does on every move, and the task checks.
#include "shell/OpacityRamp.h"
#include "shell/Sounds.h"
#include "spa/Back_Spa.h"

using namespace engine;

// The soap and both lotions paint through the one MaskOverlay, so the pick has to set its texture
// before the first stamp.
void Back_Spa::onToolPicked(int id) {
    switch (id) {
        case 1: MaskOverlay->setTexture("Spa_Soap_Mask.png"); break;
        case 4: MaskOverlay->setTexture("BS_Lotion_Mask_1.png"); break;
        case 7: MaskOverlay->setTexture("BS_Lotion_Mask_2.png"); break;
        case 2: case 5: case 8: Create_Shower_Part(); break;
        case 10: Hand_Scale_Action(384, 400); break;
        case 12:
            // NextStone is 6 once the fifth stone is laid, one past the end of BackStone, so the
            // test must come before the lookup.
            if (NextStone <= 5) StoneHint->setPosition(BackStone[NextStone]->getPosition());
            break;
        default: break;
    }
}

void Back_Spa::onToolDropped(int id) {
    switch (id) {
        case 2: case 5: case 8: Shower.remove(); break;
        case 10: Stop_Hand_Arrow(); break;
        // stoneLayMove has already parked the hint if a stone was laid; this covers a pick that
        // ends without one.
        case 12: StoneHint->setPosition(Tools.parkPoint()); break;
        default: break;
    }
}

void Back_Spa::onPageChange(int change, ToolDeskPager::Direction d) {
    if (change == 2) MaskOverlay->setTexture(d == ToolDeskPager::kForward ? "Spa_Lotion_Mask.png" : "Spa_Soap_Mask.png");
    bodySpaPageResets(change, d);
}

// Unlike a common follow before the switch, each case calls Tools.follow itself, exactly once. A
// new tool has to do the same or its held sprite won't move.
void Back_Spa::onTouchMoved(Touch& touch) {
    const HeldToolSpec* spec = spaTouchMoved(touch);
    if (!spec) return;
    switch (spec->id) {
        case 1: soapMove(*spec); break;
        case 2: plateRinseMove(*spec); break;
        case 3: case 6: case 9: towelMove(*spec); break;
        case 4: case 7: lotionMove(*spec); break;
        case 5: case 8: overlayRinseMove(*spec); break;
        case 10: oilMove(*spec); break;
        case 11: Marks.popAt(Tools.follow(*spec, TouchPoint), [this] { Clear_Tool_11(); }); break;
        case 12: stoneLayMove(*spec); break;
        case 13: Marks.sootheAt(Tools.follow(*spec, TouchPoint), [this] { Clear_Tool_13(); }); break;
        default: break;
    }
}

void Back_Spa::soapMove(const HeldToolSpec& spec) { Plates.soapFirst(Tools.follow(spec, TouchPoint)); }

Rect Back_Spa::showerFollow(const HeldToolSpec& spec) {
    // The follow comes first because it places the probe whose position the water takes; in the
    // other order the water would trail one move behind.
    Rect area = Tools.follow(spec, TouchPoint);
    Shower.moveTo(spec.probe->getPosition());
    startWorkLoop("Shower.mp3");
    return area;
}

void Back_Spa::plateRinseMove(const HeldToolSpec& spec) {
    if (Plates.rinseRound(showerFollow(spec))) roundRinsed();
}

void Back_Spa::roundRinsed() {
    Show_Face_Part();
    Drops.showAll();
}

// The dust's box decides only whether the work sound plays; the stamp is made and the overlay set
// to full opacity even when the tool misses it.
void Back_Spa::lotionMove(const HeldToolSpec& spec) {
    const bool onDust = meets(Tools.follow(spec, TouchPoint), BackDust);
    MaskOverlay->setOpacity(255);
    drawTexture();
    if (onDust)
        startWorkLoop("Mask.mp3");
    else
        stopWorkLoop();
}

void Back_Spa::overlayRinseMove(const HeldToolSpec& spec) {
    const Rect area = showerFollow(spec);
    // Leaving here keeps misses and an overlay already at 0 from using up the round's count or
    // showing the drops again.
    if (!meets(area, MaskOverlay) || MaskOverlay->getOpacity() == 0) return;
    // The dust fades with the first 127 moves of each round only, so two
    // rounds leave it at opacity 1.
    if (++RinseCount[spec.id == 5 ? 0 : 1] < 128) stepOpacity(BackDust, -1);
    // The overlay fades on after the dust has stopped: from 255, with the count at 0, it takes 255
    // touching moves, and only the first 127 dim the dust as well.
    if (stepOpacity(MaskOverlay, -1) > 0) return;
    clearTexture();
    roundRinsed();
}

void Back_Spa::towelMove(const HeldToolSpec& spec) {
    const int towel = spec.id;
    // Dividing the tool id by 3 gives the task: towels 3, 6 and 9 finish tasks 1, 2 and 3.
    Drops.wipeHits(Tools.follow(spec, TouchPoint), [this, towel] { towelCheck(0, towel / 3); });
}

void Back_Spa::towelCheck(int start, int task) {
    if (dropsAllWiped(start)) finishTask(task);
}

void Back_Spa::Clear_Tool_11() {
    if (Marks.allPopped()) finishTask(5);
}

void Back_Spa::Clear_Tool_13() {
    if (Marks.allSoothed()) finishTask(7);
}
