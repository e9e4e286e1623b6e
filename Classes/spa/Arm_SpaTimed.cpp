// The arm spa's timed tools: the popper holding the scene still while a
// pimple pops and its mark grows, the soother fading grown marks, the
// trimmer re-armed half a second after each cut, and the spray treating a
// hair-dust patch by itself.
#include "engine/actions/Actions.h"
#include "shell/Sounds.h"
#include "spa/Arm_Spa.h"

using namespace engine;

namespace {
constexpr Vec2 kCanRestAnchor{0.5f, 0.2f};
// The can beside the left patch faces right, flipped, and sprays back
// towards it; beside the right patch it faces left.
constexpr SprayPose kSprayPose[3] = {{},
                                     {{0.1f, 0.8f}, true, {40, 154}, 180},
                                     {{0.1f, 0.8f}, false, {7, 154}, 0}};
constexpr float kSprayShift[3] = {0, -100, 100};
}  // namespace

void Arm_Spa::popperMove(const Rect& area) {
    Marks.popAt(area, [this] { Clear_Tool_7(); });
}

void Arm_Spa::Clear_Tool_7() {
    if (Marks.allPopped()) finishTask(4);
}

void Arm_Spa::sootherMove(const Rect& area) {
    Marks.sootheAt(area, [this] { Clear_Tool_8(); });
}

void Arm_Spa::Clear_Tool_8() {
    if (Marks.allSoothed()) finishTask(5);
}

void Arm_Spa::trimmerMove(const Rect& area) {
    for (int k = 1; k <= kHairPieces && TrimmerArmed; ++k) {
        for (int side : {1, 2}) {
            bool& cut = (side == 1 ? HairCutLeft : HairCutRight)[k];
            if (cut || !meets(area, HairPiece[side][k])) continue;
            playEffect("Twizzer.mp3");
            Arrows[9].hide(arrowSide(side));
            TrimmerArmed = false;
            cut = true;
            fallOffScreen(HairPiece[side][k]);
            if (side == 1) Clear_Tool_L9(0);
            else Clear_Tool_R9(0);
            scheduleOnce(&Arm_Spa::Hair_Cut_Start, 0.5f);
            break;
        }
    }
}

void Arm_Spa::Hair_Cut_Start(float) { TrimmerArmed = true; }

bool Arm_Spa::armTrimmed(int side, int start) const {
    int count = start;
    for (int k = 1; k <= kHairPieces; ++k) count += hairCut(side, k) ? 1 : 0;
    return count == kHairPieces;
}

void Arm_Spa::Clear_Tool_L9(int start) {
    if (armTrimmed(1, start)) finishTask(3);
}

void Arm_Spa::Clear_Tool_R9(int start) {
    if (armTrimmed(2, start)) finishTask(3);
}

void Arm_Spa::sprayMove(const Rect& area) {
    for (int side : {1, 2}) {
        if (HairDust[side]->getTag() != 1 || !meets(area, HairDust[side])) continue;
        Arrows[11].hide(arrowSide(side));
        SpraySide = side;
        Tool_11_Pause();
        return;
    }
}

void Arm_Spa::Tool_11_Pause() {
    pauseInput();
    startWorkLoop("Shower.mp3");
    Arrows[11].stopBoth();
    Sprite* patch = HairDust[SpraySide];
    Sprite* can = HeldTool[11];
    patch->setTag(2);
    Spray.pose(can, kSprayPose[SpraySide], patch->getPosition() + Vec2(kSprayShift[SpraySide] * sx_, 0));
    Spray.start(can, kSprayPose[SpraySide]);
    patch->runAction(FadeOut::create(2.0f));
    scheduleOnce(&Arm_Spa::Tool_11_Resume, 2.0f);
}

void Arm_Spa::Tool_11_Resume(float) {
    resumeListeners();
    Spray.end(HeldTool[11], kCanRestAnchor);
    // The drop's work, which the paused input kept from the lifted finger:
    // the can back on the desk and its work sound stopped.
    Tools.drop(*Tools.find(11));
    if (HairDust[1]->getTag() == 2 && HairDust[2]->getTag() == 2)
        Clear_Tool_11();
    else
        smallCleanBurst(HairDust[SpraySide]->getPosition());
}

void Arm_Spa::Clear_Tool_11() { finishTask(7); }
