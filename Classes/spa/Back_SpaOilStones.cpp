// The back spa's page-5 chains: the oil pour and its rubbing mode, the hot
// stones laid one per pick, their rest on the waiting clock and the mode in
// which they are dragged back to their plate.
#include "engine/actions/Actions.h"
#include "shell/GameState.h"
#include "shell/OpacityRamp.h"
#include "shell/Sounds.h"
#include "spa/Back_Spa.h"
#include "spa/ToolChain.h"

using namespace engine;

namespace {
constexpr Vec2 kPlateShown{650, 300};
constexpr Vec2 kPlateGone{200000, 200000};
}  // namespace

bool Back_Spa::routeOwnTouch(TouchPhase phase) {
    if (ToolsReady) return false;
    if (ModePage == kOilRubbing) rubOil(phase);
    if (ModePage == kStoneRemoval) takeStoneBack(phase);
    return true;
}

void Back_Spa::endMode() {
    ToolsReady = true;
    ModePage = 0;
    Tools.setActive(0);
}

// ---- oil ---------------------------------------------------------------

void Back_Spa::oilMove(const HeldToolSpec& spec) {
    if (!OilTarget->getBoundingBox().intersectsRect(Tools.follow(spec, TouchPoint))) return;
    if (MUSIC == 1) VocalSound = int(playEffect("Eye mask.mp3"));
    Tool_10_Pause();
}

void Back_Spa::Tool_10_Pause() {
    ToolChainSteps steps;
    steps.pausesInput = true;
    steps.pause = [this] {
        Stop_Hand_Arrow();
        HeldTool[10]->setAnchorPoint({0.1f, 1});
        HeldTool[10]->setPosition(OilTarget->getPosition());
        HeldTool[10]->runAction(RotateTo::create(1.0f, -90));
    };
    steps.toAct = 1;
    steps.act = [this] { Tool_10_Act(0); };
    steps.toResume = 1;
    steps.resume = [this] { Tool_10_Resume(0); };
    ToolChain::run(this, std::move(steps));
}

void Back_Spa::Tool_10_Act(float) { OilDrop->runAction(ScaleTo::create(1.0f, sx_, sy_)); }

void Back_Spa::Tool_10_Resume(float) {
    HeldTool[10]->setRotation(0);
    HeldTool[10]->setAnchorPoint({0.5f, 0.2f});
    // Back on the desk, the pour's sound stopped with the work sound.
    Tools.drop(*Tools.find(10));
    ToolsReady = false;
    ModePage = kOilRubbing;
    // A finger that stayed down through the pour rubs on at once.
    Tools.setActive(101);
    Hand_Move_Action(384, 500, 384, 300);
}

void Back_Spa::rubOil(TouchPhase phase) {
    const bool onSheen = OilSheen->getBoundingBox().containsPoint(TouchPoint);
    if (phase == TouchPhase::Began && onSheen) Tools.setActive(101);
    if (Tools.active() != 101) return;
    if (phase == TouchPhase::Ended) {
        Tools.setActive(0);
        return;
    }
    if (phase != TouchPhase::Moved || !onSheen || OilDrop->getOpacity() == 0) return;
    Stop_Hand_Arrow();
    stepOpacity(OilDrop, -1);
    if (stepOpacity(OilSheen, 1) == 255) Clear_Tool_10();
}

void Back_Spa::Clear_Tool_10() {
    endMode();
    OilSheen->runAction(FadeOut::create(1.0f));
    OilBottleFree = false;
    finishTask(4);
}

// ---- hot stones --------------------------------------------------------

void Back_Spa::stoneLayMove(const HeldToolSpec& spec) {
    const Rect area = Tools.follow(spec, TouchPoint);
    // Only the next stone's spot takes a stone, one stone per pick.
    if (NextStone > 5 || !BackStone[NextStone]->getBoundingBox().intersectsRect(area)) return;
    playEffect("Slide.mp3");
    BackStone[NextStone]->setVisible(true);
    ++NextStone;
    for (Sprite* s : {spec.held, spec.probe, StoneHint}) s->setPosition(Tools.parkPoint());
    Tools.setActive(0);
    if (NextStone != 6) return;
    // The input holds from the fifth stone to the end of the rest: a slide,
    // a pick or a pour begun in the 0.1 s before the clock would outlive
    // the rest, and no shorter pause's timer may end it early.
    holdListeners();
    scheduleOnce(&Back_Spa::Clock_Start, 0.1f);
}

void Back_Spa::Clock_Start(float) {
    Clock.start(2.0f);
    scheduleOnce(&Back_Spa::Clock_Stop, 2.0f);
}

void Back_Spa::Clock_Stop(float) {
    releaseListeners();
    Clock.stop();
    ToolsReady = false;
    ModePage = kStoneRemoval;
    Tools.setActive(0);
    NextStone = 1;
    Hand_Move_Action(384, 580, 650, 300);
    StonePlate->setPosition(at(kPlateShown));
    PlateTarget->setPosition(at(kPlateShown));
}

void Back_Spa::takeStoneBack(TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        for (int k = 1; k <= 5; ++k) {
            if (!BackStone[k]->getBoundingBox().containsPoint(TouchPoint)) continue;
            Stop_Hand_Arrow();
            Tools.setActive(kStoneRemoval + k);
            playEffect("Tap_Sound.mp3");
            return;
        }
        return;
    }
    const int k = Tools.active() - kStoneRemoval;
    if (k < 1 || k > 5) return;
    Sprite* stone = BackStone[k];
    if (phase == TouchPhase::Ended) {
        // Released short of the plate: back on its spot, to be taken again.
        stone->setPosition(stoneSpot(k));
        Tools.setActive(0);
        return;
    }
    stone->setPosition(TouchPoint);
    if (StonePlaced[k] || !stone->getBoundingBox().intersectsRect(PlateTarget->getBoundingBox())) return;
    playEffect("towel touch.mp3");
    StonePlaced[k] = true;
    PlateStone[k]->setVisible(true);
    stone->setPosition(Tools.parkPoint());
    Tools.setActive(0);
    Clear_Tool_12();
}

void Back_Spa::Clear_Tool_12() {
    for (int k = 1; k <= 5; ++k)
        if (!StonePlaced[k]) return;
    endMode();
    StonePlate->setPosition(at(kPlateGone));
    PlateTarget->setPosition(at(kPlateGone));
    finishTask(6);
}
