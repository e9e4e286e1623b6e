// The face spa's timed sequences: the eye pads coming off, the nose strip,
// the tweezers reopening and the pimple popping under the magnifier.
#include "engine/actions/Actions.h"
#include "shell/Sounds.h"
#include "spa/PimplePop.h"
#include "spa/SpaScene.h"

using namespace engine;

namespace {
// Popper place per pimple, 123 to 128 left of its mark: mark 1 is at x 359, the popper at 235.
// This roughly matches the popper's probe offset of 120.
constexpr Vec2 kPopperPlace[6] = {{}, {235, 697}, {254, 558}, {356, 496}, {247, 401}, {159, 525}};
}  // namespace

void SpaScene::T_101_Action(float) { padFall(LeftPad, &SpaScene::T_101_Release); }
void SpaScene::T_102_Action(float) { padFall(RightPad, &SpaScene::T_102_Release); }
void SpaScene::T_101_Release(float) { padRelease(LeftPad, "Tool_up_10.png"); }
void SpaScene::T_102_Release(float) { padRelease(RightPad, "Tool_up_10X.png"); }

void SpaScene::padFall(EyePad& pad, void (SpaScene::*release)(float)) {
    // A removal asked for before the pad went back to the desk must not
    // start a fall (and a release) that would pull a re-laid pad off later.
    if (pad.free) return;
    pad.darkSpot->setVisible(false);
    clearTexture();
    fallOffScreen(pad.pad);
    // Both pads can fall at the same time, so each passes its own release method.
    scheduleOnce(release, 1.0f);
}

void SpaScene::padRelease(EyePad& pad, const char* picture) {
    // The fall has to stop before the pad is parked, or it could go on moving it. The anchor
    // returns to the bottom centre because padMove changed it for the eye.
    pad.pad->stopAllActions();
    pad.pad->setAnchorPoint({0.5f, 0});
    pad.pad->setPosition(Tools.parkPoint());
    pad.probe->setPosition(Tools.parkPoint());
    pad.desk->setVisible(true);
    pad.free = true;
    pad.pad->setTexture(picture);
}

void SpaScene::T_14_Action(float) {
    NoseDust->setVisible(false);
    fallOffScreen(HeldTool[14]);
    scheduleOnce(&SpaScene::T_14_Release, 1.0f);
}

// The task counts only now, 4 s after the strip was laid: 3 s on the nose and 1 s of falling.
void SpaScene::T_14_Release(float) {
    NoseStripFree = true;
    Clear_Tool_14();
}

void SpaScene::Twizer_Anim(float) { HeldTool[11]->setTexture("Tool_up_11.png"); }

// Both timers start here: the magnifier grows for 1 s, the pimple bursts at 1 s and input returns
// at 3 s, so the burst has 2 s to be seen.
void SpaScene::pimple_remove_method(float) {
    pauseInput();
    Magnifier = Sprite::create("Spa_Magni.png");
    Magnifier->setPosition(ProbeDot[12]->getPosition());
    Magnifier->setScale(0);
    addChild(Magnifier, 600);
    Magnifier->runAction(ScaleTo::create(1.0f, 1.0f));
    scheduleOnce(&SpaScene::pimple_show_method, 1.0f);
    scheduleOnce(&SpaScene::pimple_resume_method, 3.0f);
}

void SpaScene::pimple_show_method(float) {
    HeldTool[12]->setTexture("Tool_up_12X.png");
    playEffect("Pimple Burst.mp3");
    // Slot 0 of Pimple is null, so a call without a current pimple must stop here.
    if (CurrentPimple < 1 || CurrentPimple > 5) return;
    HeldTool[12]->setPosition(at(kPopperPlace[CurrentPimple]));
    Pimple[CurrentPimple]->runAction(pimplePopAnimation(0.3f));
}

void SpaScene::pimple_resume_method(float) {
    resumeListeners();
    if (Magnifier) Magnifier->setScale(0);
    if (CurrentPimple >= 1 && CurrentPimple <= 5) Pimple[CurrentPimple]->setPosition(at(200000, 200000));
    // Cleared only after its last use as an index. From here on popperMove accepts the next
    // pimple.
    CurrentPimple = 0;
    HeldTool[12]->setTexture("Tool_up_12.png");
    ToolDesk[12]->setVisible(true);
    HeldTool[12]->setPosition(Tools.parkPoint());
    ProbeDot[12]->setPosition(Tools.parkPoint());
    PimpleHint->setPosition(Tools.parkPoint());
    PimpleHint->setVisible(true);
    Tools.setActive(0);
    Clear_Tool_12();
}
