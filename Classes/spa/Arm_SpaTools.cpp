// The arm-spa touch cycle: what picking and dropping do per tool, the page
// resets, the washing, lotion and dust tools on every move, and the task
// checks.
#include "shell/OpacityRamp.h"
#include "shell/Sounds.h"
#include "spa/Arm_Spa.h"

using namespace engine;

namespace {
// Each tool's hint arrows.
constexpr ArrowRow kWashArrows{{150, 500}, {170, 500}, {620, 500}, {600, 500}};
constexpr ArrowRow kTowelArrows{{150, 450}, {170, 450}, {620, 450}, {600, 450}};
constexpr ArrowRow kLotionArrows{{150, 600}, {170, 600}, {620, 600}, {600, 600}};
constexpr ArrowRow kHairArrows{{150, 430}, {170, 430}, {620, 430}, {600, 430}};
// Indexed by tool id, starting at 0: tools 1 and 2 share the wash row, 3 and 6 the towel row, 4
// and 5 the lotion row, 9 and 11 the hair row. Rows 0, 7 and 8 are empty.
constexpr ArrowRow kArrows[Arm_Spa::kTools + 1] = {
    {},           kWashArrows, kWashArrows, kTowelArrows, kLotionArrows,
    kLotionArrows, kTowelArrows, {},         {},           kHairArrows,
    {{110, 645}, {130, 645}, {604, 615}, {580, 615}},     kHairArrows};

// The drops of each arm: the left arm's 1 .. 7, the right arm's 8 .. 15.
constexpr int kFirstDrop[3] = {0, 1, 8};
constexpr int kLastDrop[3] = {0, 7, 15};
}  // namespace

// The left arrow stands for the pair: a null one means this tool's arrows were never built, and
// starting them would go through a null sprite.
void Arm_Spa::onToolPicked(int id) {
    const ArrowRow& a = kArrows[id];
    if (Arrows[id].arrow(HintArrows::kLeft)) {
        Arrows[id].start(HintArrows::kLeft, a);
        Arrows[id].start(HintArrows::kRight, a);
    }
    if (id == 2 || id == 5) Create_Shower_Part();
}

void Arm_Spa::onToolDropped(int id) {
    if (id == 2 || id == 5) Shower.remove();
    if (Arrows[id].arrow(HintArrows::kLeft)) Arrows[id].stopBoth();
}

void Arm_Spa::onPageChange(int change, ToolDeskPager::Direction d) { bodySpaPageResets(change, d); }

void Arm_Spa::drawTexture() { stampBrush({-20, 120}); }

// Tools.follow runs before the dispatch for each tool, so the handlers find the held sprite and
// its probe already at the finger and only need the hit area.
void Arm_Spa::onTouchMoved(Touch& touch) {
    const HeldToolSpec* spec = spaTouchMoved(touch);
    if (!spec) return;
    const Rect area = Tools.follow(*spec, TouchPoint);
    switch (spec->id) {
        case 1: soapMove(area); break;
        case 2: rinseMove(area); break;
        case 3: case 6: towelMove(spec->id, area); break;
        case 4: lotionMove(area); break;
        case 5: maskShowerMove(area); break;
        case 7: popperMove(area); break;
        case 8: sootherMove(area); break;
        case 9: trimmerMove(area); break;
        case 10: dustMove(area); break;
        case 11: sprayMove(area); break;
        default: break;
    }
}

void Arm_Spa::soapMove(const Rect& area) {
    if (const int side = Plates.soapFirst(area)) Arrows[1].hide(arrowSide(side));
}

void Arm_Spa::rinseMove(const Rect& area) {
    Shower.moveTo(ProbeDot[2]->getPosition());
    startWorkLoop("Shower.mp3");
    if (const int side = Plates.rinseFirst(area)) Arrows[2].hide(arrowSide(side));
    if (!Plates.allRinsed()) return;
    Plates.reset();
    Show_Face_Part();
    Drops.showAll();
}

// Both towels wipe the same drops and differ only in the task they finish: towel 3 ends task 1,
// towel 6 ends task 2.
void Arm_Spa::towelMove(int towel, const Rect& area) {
    Drops.wipeHits(area, [this, towel] {
        Arrows[towel].hide(HintArrows::kLeft);
        Arrows[towel].hide(HintArrows::kRight);
        if (towel == 3) Clear_Tool_3(0);
        else Clear_Tool_6(0);
    });
}

void Arm_Spa::lotionMove(const Rect& area) {
    // Each move puts both overlays back to full opacity, whichever arm is touched, so lotion added
    // after a partial wash makes tool 5 start that fade again.
    MaskOverlay[1]->setOpacity(255);
    MaskOverlay[2]->setOpacity(255);
    drawTexture();
    if (meets(area, MaskOverlay[1]) || meets(area, MaskOverlay[2])) {
        startWorkLoop("Mask.mp3");
        Arrows[4].hide(HintArrows::kLeft);
        Arrows[4].hide(HintArrows::kRight);
    } else {
        stopWorkLoop();
    }
}

// One move can rinse both sides, since the loop doesn't stop at the first hit. The opacity test
// keeps a side that has already faded out from being counted clean again.
void Arm_Spa::maskShowerMove(const Rect& area) {
    Shower.moveTo(ProbeDot[5]->getPosition());
    startWorkLoop("Shower.mp3");
    for (int side : {1, 2})
        if (meets(area, MaskOverlay[side]) && MaskOverlay[side]->getOpacity() > 0) rinseMask(side);
}

// A side that has just faded out brings up only its own drops, 1 to 7 or 8 to 15, while the lotion
// texture stays until both sides are clean.
void Arm_Spa::rinseMask(int side) {
    const PatchStep step = stepPatch(MaskOverlay[side], 5, side, MaskWashed);
    if (step == PatchStep::Fading) return;
    if (step == PatchStep::BothClean) clearTexture();
    Show_Face_Part();
    Drops.showRange(kFirstDrop[side], kLastDrop[side]);
}

// At most one patch is brushed per move. A patch at opacity 0 is passed over, so rubbing a clean
// arm stops the work sound.
void Arm_Spa::dustMove(const Rect& area) {
    for (int side : {1, 2}) {
        if (!meets(area, ArmDust[side]) || ArmDust[side]->getOpacity() == 0) continue;
        brushDust(side);
        return;
    }
    stopWorkLoop();
}

void Arm_Spa::brushDust(int side) {
    startWorkLoop("Mask.mp3");
    if (stepPatch(ArmDust[side], 10, side, ArmDustClean) == PatchStep::BothClean) Clear_Tool_10();
}

// Takes one unit of opacity off per touching move, so a patch at 255 needs 255 of them. Callers
// pass only patches above 0, and clean[side] is set on the move that reaches 0. The burst marks
// the first clean side only; the second returns before it.
Arm_Spa::PatchStep Arm_Spa::stepPatch(Sprite* patch, int tool, int side, int (&clean)[3]) {
    Arrows[tool].hide(arrowSide(side));
    if (stepOpacity(patch, -1) > 0) return PatchStep::Fading;
    clean[side] = 1;
    if (clean[1] == 1 && clean[2] == 1) return PatchStep::BothClean;
    smallCleanBurst(patch->getPosition());
    return PatchStep::OneClean;
}

void Arm_Spa::Clear_Tool_3(int start) {
    if (dropsAllWiped(start)) finishTask(1);
}

void Arm_Spa::Clear_Tool_6(int start) {
    if (dropsAllWiped(start)) finishTask(2);
}

// Task numbers don't follow tool ids: the dust brush, tool 10, finishes task 6, while the spray,
// tool 11, finishes task 7.
void Arm_Spa::Clear_Tool_10() { finishTask(6); }
