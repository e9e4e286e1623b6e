// The end of the foot spa: the towel dries four drops, the shiner and the
// polish coat the ten toe nails, and the level completes.
#include "care/Foot_Spa.h"
#include "engine/actions/Actions.h"
#include "shell/OpacityRamp.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// A drop counts as dry at the mark, opacity 3, while a foot's foam has to pass 0 before it counts
// as rinsed.
constexpr OpacityRamp kTowelRamp{-3, 3};
}  // namespace

bool Foot_Spa::allDry() const {
    for (int k = 1; k <= 4; ++k)
        if (TowelDropDry[k] != 1) return false;
    return true;
}

void Foot_Spa::towelMoved() {
    Rect hit = Towel.follow(TouchPoint, screenRatio());
    stepOverlapping({TowelDrop[1], TowelDrop[2], TowelDrop[3], TowelDrop[4]}, hit, kTowelRamp,
                    [this](std::size_t i, RampMove m) {
                        if (m != RampMove::Marked) return;
                        int k = int(i) + 1;
                        Sparkle = burst("cleanParticles_small.plist", TowelDrop[k]->getPosition(), 200, false);
                        playEffect("Necklace_Sound.mp3");
                        TowelDropDry[k] = 1;
                        // The zero delay moves the check into a timer, so the towel is not put
                        // back in the middle of the sweep over the drops. It does nothing unless
                        // this was the last drop.
                        scheduleOnce(&Foot_Spa::TowelPartcl, 0);
                    });
}

void Foot_Spa::towelEnded() {
    ActiveTool = 0;
    Towel.putBack(screenRatio());
    // The finger may lift before the last drop's timer has run; the arrow then stays hidden until
    // TowelPartcl places it.
    if (allDry()) {
        TowelDesk->stopAllActions();
        HintArrow->setVisible(false);
    } else {
        HintArrow->setVisible(true);
        pulse(TowelDesk);
    }
}

void Foot_Spa::TowelPartcl(float) {
    if (!allDry()) return;
    ActiveTool = 0;
    Towel.putBack(screenRatio());
    TowelDesk->stopAllActions();
    ShawerParticl();
    // Moving off 1 shuts the towel's branch in onTouchBegan, which lets the CareStep 6 branch
    // behind it be reached.
    TowelReady = 100;
    CareStep = 6;
    showHintArrowAt({384, 200});
}

void Foot_Spa::Tool_6_Check(int start) {
    if (Coats.count(start, NailCoats::Shiner) < 10) return;
    ShinerDesk->stopAllActions();
    Sparkle = burst("MKU_Hair.plist", at(384, 512), 200, false);
    Shiner.putBack(screenRatio());
    CareStep = 7;
    // With this cleared, lifting the finger does not run coatEnded, and the polish needs a fresh
    // pick.
    ActiveTool = 0;
    showHintArrowAt({550, 200});
    pulse(PolishDesk);
}

void Foot_Spa::Tool_7_Check(int start) {
    if (Coats.count(start, NailCoats::Polish) < 10) return;
    PolishDesk->stopAllActions();
    Sparkle = burst("MKU_Hair.plist", at(384, 512), 200, false);
    Polish.putBack(screenRatio());
    // Neither coat answers a touch at 0, so nothing more can be picked from them in the second
    // before final_screen.
    CareStep = 0;
    ActiveTool = 0;
    scheduleOnce(&Foot_Spa::final_screen, 1.0f);
}

void Foot_Spa::coatEnded(const CareTool& tool) {
    tool.putBack(screenRatio());
    HintArrow->setVisible(true);
    ActiveTool = 0;
}

void Foot_Spa::final_screen(float) { completeLevel("Well_Done.mp3", 3); }
