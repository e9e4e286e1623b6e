#pragma once
// Level 7, the hair spa: the face-spa girl with five hair layers and forty
// bubble spots; eight tools on four desk pages answer in a strict chain of
// shampoo, shower, shampoo, shower, conditioner, shower, dryer and towel.
// The towel step unlocks level 8.
#include "care/BubbleSpots.h"
#include "care/CareTool.h"
#include "care/ColumnPager.h"
#include "care/IconPulses.h"
#include "care/ShowerWater.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/PlayScene.h"

class HairSpa : public PlayScene {
public:
    static engine::Scene* createScene();
    static HairSpa* create() { return engine::createInitialised<HairSpa>(); }
    bool init() override;
    const char* className() const override { return "HairSpa"; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    // Desk slides between pages 1-2, 2-3, 3-4, forward and back.
    void Remove_Phase_1() { slide(1, 2); }
    void Remove_Phase_2() { slide(2, 3); }
    void Remove_Phase_3() { slide(3, 4); }
    void Return_Phase_1() { slide(2, 1); }
    void Return_Phase_2() { slide(3, 2); }
    void Return_Phase_3() { slide(4, 3); }
    // Bubble rounds: count from `count` and end the step at all forty.
    void BBL_COUNT_1(int count);
    void BBL_COUNT_2(int count);
    void SBBL_COUNT_1(int count);
    void SBBL_COUNT_2(int count);
    void final_screen(float);
    void Vocal_Sound() const { praiseVoice(); }
    void TapSound2() const { playTapSound(); }

    // Read by tests and the node dump.
    int careStep() const { return CareStep; }
    int activeTool() const { return ActiveTool; }
    // Step k's tool (1 .. 8).
    const CareTool& tool(int step) const { return Tool[step]; }
    // The water of shower A, B or C (steps 2, 4, 6).
    engine::ParticleSystem* spray(int step) const { return Water[step / 2].get(); }
    const ColumnPager& pager() const { return Pager; }
    const BubbleSpots& bubbles() const { return Bubbles; }
    engine::Sprite* oldHair() const { return OldHair; }
    engine::Sprite* hairDust() const { return HairDust; }
    engine::Sprite* newHair() const { return NewHair; }
    engine::Sprite* wetHair() const { return WetHair; }
    engine::Sprite* conditionerLayer() const { return ConditionerLayer; }
    engine::Sprite* finalHair() const { return FinalHair; }
    engine::Sprite* faceDust() const { return FaceDust; }
    engine::Sprite* body() const { return Body; }
    engine::Sprite* acneMark(int k) const { return AcneMark[k]; }
    engine::Sprite* pimple(int k) const { return Pimple[k]; }
    engine::Sprite* eyebrowHair(int k) const { return EyebrowHair[k]; }
    engine::ParticleSystem* dryerAir() const { return DryerAir; }

private:
    void buildFace();
    void buildHair();
    void buildDesk();
    void buildTools();

    void slide(int from, int to);
    void arrowTapped(ColumnPager::Arrow arrow);
    void pick(int step);
    void moveShampoo(int step);
    void moveShower(int step);
    void moveConditioner();
    void moveDryer();
    void moveTowel();
    // The chime, praise and burst of a finished step.
    void celebrate();
    // Steps 1 .. 7: the shared end, then the step's own tidying.
    void endStep(int step);
    void endTowelStep();
    // Puts a shower back on the desk; hands go below the screen instead.
    void putShowerAway(int step);
    void sendHandDown(int step, float x);
    void startDeskPulse(engine::Sprite* desk);

    int CareStep = 0;
    int ActiveTool = 0;
    ColumnPager Pager;
    // Only the pulse stops when a step ends: a page slide on the icon runs on.
    IconPulses Pulses;
    BubbleSpots Bubbles;
    CareTool Tool[9];
    // Showers A, B, C at 1, 2, 3.
    ShowerWater Water[4];
    engine::Sprite* Background = nullptr;
    engine::Sprite* Body = nullptr;
    engine::Sprite* Eyebrow = nullptr;
    engine::Sprite* FaceDust = nullptr;
    engine::Sprite* FinalHair = nullptr;
    engine::Sprite* AcneMark[6] = {};
    engine::Sprite* Pimple[6] = {};
    engine::Sprite* EyebrowHair[11] = {};
    engine::Sprite* OldHair = nullptr;
    engine::Sprite* HairDust = nullptr;
    engine::Sprite* NewHair = nullptr;
    engine::Sprite* WetHair = nullptr;
    engine::Sprite* ConditionerLayer = nullptr;
    engine::Sprite* DeskPanel = nullptr;
    engine::ParticleSystem* DryerAir = nullptr;
};
