/*
 * Runs one foot-care level as a chain held in two numbers: CareStep tells how far the care has
 * come, ActiveTool which tool the finger holds. A touch beginning on a tool that answers sets
 * ActiveTool, each move goes to that tool's handler, and the touch end goes to its ending method.
 * The handlers step sprite opacities and set a flag per foot, nail or drop. Once a set of flags is
 * full, a completion method advances the chain and places the hint arrow for the next tool.
 * One-shot timers carry the stretches without a finger, such as the cutting animation.
 */
#pragma once
// Level 2: two feet washed, four nails cut and six scrubbed, a fish bath and
// a flower bath on the waiting clock, four drops towelled dry, then shiner
// and polish on the ten toe nails, in one fixed chain of care steps.
#include "care/CareTool.h"
#include "care/NailCoats.h"
#include "care/ShowerWater.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/HintHand.h"
#include "shell/PlayScene.h"
#include "shell/WaitingClock.h"

// The foot, nail and drop arrays count from 1, so they hold one slot more than they use: ten toe
// nails in [11], six dirty nails in [7]. The indexed readers pass k straight to the array without
// a check, so k must stay between 1 and the count.
class Foot_Spa : public PlayScene {
public:
    static engine::Scene* createScene();
    static Foot_Spa* create() { return engine::createInitialised<Foot_Spa>(); }
    bool init() override;
    const char* className() const override { return "Foot_Spa"; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    void TapSound2() const { playTapSound(); }
    void TapSound() const;
    void Vocal_Sound() const { praiseVoice(); }

    // Soap and shower.
    void MaskCmplt();
    void ShawerCmplt();
    // Fades the shines of foot 1, and WaterHide2 those of foot 2; showerEnded starts both with the
    // same 1 s delay, so all four go together.
    void WaterHide(float);
    void WaterHide2(float);
    // The cutter animation, one timer after another, and the falling tips.
    void CutterChng(float);
    void CutterChng2(float);
    void Tool3_Rotate(float);
    void CutterChng3(float);
    void CutterChng4(float);
    void Tool_3_Move(float);
    // The numbers in these four names are not tip numbers: Nail_1, Nail_4, Nail_6 and Nail_7 drop
    // tips 1, 2, 3 and 4. A timer callback receives only a float, so each tip has a method of its
    // own.
    void Nail_1_Move(float);
    void Nail_4_Move(float);
    void Nail_6_Move(float);
    void Nail_7_Move(float);
    // A scrubbed nail: the brush back on the desk; the sixth ends the half.
    void RedDotParticle();
    // The sparkle of dirty nail k (in scrubbing order) once clean.
    void NailDustParticle(int k);
    // The baths.
    void ToolHide(float);
    void Plate_1(float);
    void CharcterCome(float);
    void Clock_Start(float);
    void Clock_Stop(float);
    void Fish_1(float);
    void Fish_1_Hide(float);
    void Prarticals(float);
    void BoilWaterShow(float);
    void CharcterCome2(float);
    void dde(float);
    void Flowerdwskhide(float);
    void Character2Hide(float);
    void BoilWaterHide(float);
    void CharcterCome3(float);
    void ShawerParticl();
    // Towel, coats and the end of the level.
    void TowelPartcl(float);
    // Called back from the coat hits with `start` 0, which is handed on to the coat count; below a
    // count of 10 it returns without effect.
    void Tool_6_Check(int start);
    void Tool_7_Check(int start);
    void final_screen(float);

    // Read by tests.
    int careStep() const { return CareStep; }
    int activeTool() const { return ActiveTool; }
    int soaped(int k) const { return Soaped[k]; }
    int rinsed(int k) const { return Rinsed[k]; }
    int nailCut(int k) const { return NailCut[k]; }
    int dirtyNailClean(int k) const { return DirtyNailClean[k]; }
    int scrubTurn(int k) const { return ScrubTurn[k]; }
    int jugReady() const { return JugReady; }
    int flowerJugReady() const { return FlowerJugReady; }
    int flowerBasketReady() const { return FlowerBasketReady; }
    int towelReady() const { return TowelReady; }
    int towelDropDry(int k) const { return TowelDropDry[k]; }
    const NailCoats& coats() const { return Coats; }
    const WaitingClock& clock() const { return Clock; }
    engine::ParticleSystem* showerSpray() const { return ShowerSpray.get(); }
    engine::ParticleSystem* sparkle() const { return Sparkle; }
    engine::ParticleSystem* bathSparkle() const { return BathSparkle; }
    engine::Sprite* hintArrow() const { return HintArrow; }
    engine::Sprite* hintHand() const { return Hint.sprite(); }
    engine::Sprite* feet() const { return Feet; }
    engine::Sprite* backgroundUp() const { return BackgroundUp; }
    engine::Sprite* toeDot(int k) const { return ToeDot[k]; }
    engine::Sprite* toeShiner(int k) const { return ToeShiner[k]; }
    engine::Sprite* toePolish(int k) const { return ToePolish[k]; }
    engine::Sprite* dirt(int k) const { return Dirt[k]; }
    engine::Sprite* foam(int k) const { return Foam[k]; }
    engine::Sprite* wetShine(int k) const { return WetShine[k]; }
    engine::Sprite* soapDesk() const { return SoapDesk; }
    engine::Sprite* showerDesk() const { return ShowerDesk; }
    engine::Sprite* showerHeld() const { return ShowerHeld; }
    engine::Sprite* cutterDesk() const { return CutterDesk; }
    engine::Sprite* cutterAnim() const { return CutterAnim; }
    engine::Sprite* cutTarget(int k) const { return CutTarget[k]; }
    engine::Sprite* cutArrow(int k) const { return CutArrow[k]; }
    engine::Sprite* nailTip(int k) const { return NailTip[k]; }
    engine::Sprite* scrubDesk() const { return ScrubDesk; }
    engine::Sprite* scrubBrush() const { return ScrubBrush; }
    engine::Sprite* dirtyNail(int k) const { return DirtyNail[k]; }
    engine::Sprite* scrubArrow(int k) const { return ScrubArrow[k]; }
    engine::Sprite* fish(int k) const { return Fish[k]; }
    engine::Sprite* hotJug(int k) const { return HotJug[k]; }
    engine::Sprite* flowerJug(int k) const { return FlowerJug[k]; }
    engine::Sprite* tubTarget() const { return TubTarget; }
    engine::Sprite* flowerBasket() const { return FlowerBasket; }
    engine::Sprite* flowerBasketEmpty() const { return FlowerBasketEmpty; }
    engine::Sprite* petalWater() const { return PetalWater; }
    engine::Sprite* basketTarget() const { return BasketTarget; }
    engine::Sprite* towelDesk() const { return TowelDesk; }
    engine::Sprite* towelHeld() const { return TowelHeld; }
    engine::Sprite* towelDrop(int k) const { return TowelDrop[k]; }
    engine::Sprite* shinerDesk() const { return ShinerDesk; }
    engine::Sprite* shinerHeld() const { return ShinerHeld; }
    engine::Sprite* polishBottle() const { return PolishBottle; }
    engine::Sprite* polishDesk() const { return PolishDesk; }
    engine::Sprite* polishHeld() const { return PolishHeld; }

private:
    void buildFeet();
    void buildWashing();
    void buildNailWork();
    void buildBathProps();
    void buildSecondHalfTools();
    void defineTools();

    // `tool` is the ActiveTool code for this jug, 45 for the hot one and 55 for the flower one.
    // The moved and ended handlers use the code to pass the same array on.
    void pickJug(engine::Sprite* const jug[4], int tool);
    void pickBasket();
    void soapMoved();
    void showerMoved();
    void cutterMoved();
    void scrubMoved();
    void jugMoved(engine::Sprite* const jug[4]);
    void hotJugPoured();
    void flowerJugPoured();
    void basketMoved();
    void towelMoved();
    void soapEnded();
    void showerEnded();
    void cutterEnded();
    void scrubEnded();
    void jugEnded(engine::Sprite* const jug[4]);
    void basketEnded();
    void towelEnded();
    // Serves both coats. It checks no progress, because Tool_6_Check and Tool_7_Check already do
    // so during the moves.
    void coatEnded(const CareTool& tool);
    void dropNailTip(int k);
    void pulse(engine::Sprite* sprite);
    void showHintArrowAt(engine::Vec2 design);
    // A particle burst on the layer; `scaled` gives it the uniform scale sy.
    engine::ParticleSystem* burst(const std::string& file, engine::Vec2 point, int z, bool scaled);
    bool allSoaped() const { return Soaped[1] == 1 && Soaped[2] == 1; }
    // Lags the picture by one move: a foot's foam can be at opacity 0 while its flag still waits
    // for one more move of the water over it.
    bool allRinsed() const { return Rinsed[1] == 1 && Rinsed[2] == 1; }
    bool allCut() const;
    bool allScrubbed() const;
    bool allDry() const;

    // MaskCmplt sets 2, ShawerCmplt 3, Tool_3_Move 4 when all nails are cut, RedDotParticle 5,
    // TowelPartcl 6, Tool_6_Check 7 and Tool_7_Check 0. It also drops to 0 while a cut plays and
    // then returns to 3 or 4, so 0 alone does not tell where the chain stands.
    int CareStep = 0;
    // 0 for none, 1 soap, 2 shower, 3 cutter, 4 scrub brush, 45 hot jug, 55 flower jug, 5 basket,
    // 60 towel, 6 shiner, 7 polish. The codes do not follow the chain's order. Clearing it in
    // mid-touch makes the remaining moves and the touch end pass the tool by.
    int ActiveTool = 0;

    engine::Sprite* Background = nullptr;
    engine::Sprite* BackgroundUp = nullptr;
    engine::Sprite* Feet = nullptr;
    engine::Sprite* ToeNail[11] = {};
    engine::Sprite* ToePolish[11] = {};
    engine::Sprite* ToeShiner[11] = {};
    engine::Sprite* ToeDot[11] = {};
    engine::Sprite* Dirt[3] = {};
    engine::Sprite* Foam[3] = {};
    // Two per foot: foot k has 2k - 1 and 2k, so foot 2 has shines 3 and 4.
    engine::Sprite* WetShine[5] = {};
    ShowerWater ShowerSpray;

    engine::Sprite* DeskPanel = nullptr;
    engine::Sprite* SoapDesk = nullptr;
    engine::Sprite* SoapHeld = nullptr;
    engine::Sprite* SoapProbe = nullptr;
    engine::Sprite* ShowerDesk = nullptr;
    engine::Sprite* ShowerHeld = nullptr;
    engine::Sprite* ShowerProbe = nullptr;
    engine::Sprite* CutterDesk = nullptr;
    engine::Sprite* CutterProbe = nullptr;
    engine::Sprite* CutterAnim = nullptr;
    engine::Sprite* ScrubDesk = nullptr;
    engine::Sprite* ScrubBrush = nullptr;
    engine::Sprite* ShinerDesk = nullptr;
    engine::Sprite* ShinerHeld = nullptr;
    engine::Sprite* ShinerProbe = nullptr;
    engine::Sprite* PolishBottle = nullptr;
    engine::Sprite* PolishDesk = nullptr;
    engine::Sprite* PolishHeld = nullptr;
    engine::Sprite* PolishProbe = nullptr;

    engine::Sprite* NailTip[5] = {};
    engine::Sprite* CutTarget[5] = {};
    engine::Sprite* CutArrow[5] = {};
    engine::Sprite* DirtyNail[7] = {};
    engine::Sprite* ScrubArrow[7] = {};
    engine::Sprite* HintArrow = nullptr;

    engine::Sprite* Fish[5] = {};
    WaitingClock Clock;
    engine::Sprite* FlowerBasket = nullptr;
    engine::Sprite* FlowerBasketEmpty = nullptr;
    engine::Sprite* PetalWater = nullptr;
    engine::Sprite* BasketTarget = nullptr;
    engine::Sprite* TowelDesk = nullptr;
    engine::Sprite* TowelHeld = nullptr;
    engine::Sprite* TowelDrop[5] = {};
    engine::Sprite* HotJug[4] = {};
    engine::Sprite* FlowerJug[4] = {};
    HintHand Hint;
    engine::Sprite* TubTarget = nullptr;

    int Soaped[3] = {};
    int Rinsed[3] = {};
    // Set at the hit, before the animation plays, so allCut already holds while the last nail is
    // still being cut.
    int NailCut[5] = {};
    int DirtyNailClean[7] = {};
    // The slot of the nail cleaned last is 1 and the others are 0; slot k at 1 opens nail k + 1.
    int ScrubTurn[7] = {};
    int JugReady = 0;
    int FlowerJugReady = 0;
    int FlowerPourBegun = 0;
    int FlowerBasketReady = 0;
    int FlowerBasketPoured = 0;
    // The towel answers only at exactly 1. TowelPartcl sets 100 when the drops are dry, so test
    // for 1 and not for non-zero.
    int TowelReady = 0;
    int TowelDropDry[5] = {};

    // The latest burst only: soap, shower, nail, towel and coat bursts share this one pointer.
    engine::ParticleSystem* Sparkle = nullptr;
    engine::ParticleSystem* BathSparkle = nullptr;
    NailCoats Coats;

    CareTool Soap, Shower, Cutter, Scrub, Towel, Shiner, Polish;
};
