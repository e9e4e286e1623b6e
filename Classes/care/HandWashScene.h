#pragma once
// Level 4: a pair of hands shampooed, showered, soaked in milk on the
// waiting clock, towelled, their six dirty nails cleaned and both creamed,
// then shiner and polish on the ten nails, in one fixed chain of care steps
// on a three-page desk. The last polish unlocks level 5.
#include <functional>

#include "care/CareTool.h"
#include "care/ColumnPager.h"
#include "care/IconPulses.h"
#include "care/NailCoats.h"
#include "care/ShowerWater.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/HintHand.h"
#include "shell/PlayScene.h"
#include "shell/WaitingClock.h"

class HandWashScene : public PlayScene {
public:
    static engine::Scene* createScene();
    static HandWashScene* create() { return engine::createInitialised<HandWashScene>(); }
    bool init() override;
    const char* className() const override { return "HandWashScene"; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    void TapSound2() const { playTapSound(); }
    void Vocal_Sound() const { praiseVoice(); }

    // Desk slides between pages 1-2 and 2-3, forward and back.
    void Remove_Phase_1() { Pager.slidePages(1, 2); }
    void Remove_Phase_2() { Pager.slidePages(2, 3); }
    void Return_Phase_1() { Pager.slidePages(2, 1); }
    void Return_Phase_2() { Pager.slidePages(3, 2); }

    // Shampoo: set on a hand, the squeezing tap, back on the desk.
    void Show_H1(float);
    void Show_H2(float);
    void ShmpoToolChng(float);
    void ShmpoToolMove(float);
    void Tool2True(float);
    // The milk soak.
    void Clock_Start(float);
    void Clock_Stop(float);
    void HandRemove(float);
    void HandMilkToolRemove(float);
    void HandCome(float);
    // Towel and nail cleaner praise, once each.
    void Tool3Cmplt(float);
    void Tool4Cmplt(float);
    // Cream: set on a hand, the squeezing tap, rubbed in.
    void Show_H3(float);
    void Show_H4(float);
    void CreameToolChng(float);
    void CreameToolMove(float);
    void Tool6True(float);
    void ChangeCreame_1(float);
    void ChangeCreame_2(float);
    void CreameOut_1(float);
    void CreameOut_2(float);
    void CreameCmplt(float);
    // Shiner and polish: count from `start` and end the step at ten nails.
    void Tool_6_Check(int start);
    void Tool_7_Check(int start);
    void final_screen(float);

    // Read by tests.
    enum Hand { kLeft = 0, kRight = 1 };
    int careStep() const { return CareStep; }
    int activeTool() const { return ActiveTool; }
    int shampooSqueeze(Hand h) const { return ShampooSqueeze[h]; }
    int rinsed(Hand h) const { return Rinsed[h]; }
    int creamSqueeze(Hand h) const { return CreamSqueeze[h]; }
    int creamed(Hand h) const { return Creamed[h]; }
    int bowlWaiting() const { return BowlWaiting; }
    int overlayWiped(int k) const { return OverlayWiped[k]; }
    int nailCleaned(int k) const { return NailCleaned[k]; }
    bool showerLoopPlaying() const { return ShowerLoopPlaying == 1; }
    const ColumnPager& pager() const { return Pager; }
    const NailCoats& coats() const { return Coats; }
    const WaitingClock& clock() const { return Clock; }
    const CareTool& shampoo() const { return Shampoo; }
    const CareTool& shower() const { return Shower; }
    const CareTool& towel() const { return Towel; }
    const CareTool& cleaner() const { return Cleaner; }
    const CareTool& cream() const { return Cream; }
    const CareTool& shiner() const { return Shiner; }
    const CareTool& polish() const { return Polish; }
    engine::ParticleSystem* showerSpray() const { return Spray.get(); }
    engine::Sprite* hands() const { return Hands; }
    engine::Sprite* dust(Hand h) const { return Dust[h]; }
    engine::Sprite* bubble(Hand h) const { return Bubble[h]; }
    engine::Sprite* handTarget(Hand h) const { return HandTarget[h]; }
    engine::Sprite* shampooArrow(Hand h) const { return ShampooArrow[h]; }
    // Shines 1, 2 on the left hand, 3, 4 on the right.
    engine::Sprite* waterShine(int k) const { return WaterShine[k]; }
    engine::Sprite* bowl() const { return Bowl; }
    engine::Sprite* bowlTarget() const { return BowlTarget; }
    engine::Sprite* bowlArrow() const { return BowlArrow; }
    engine::Sprite* milk() const { return Milk; }
    engine::Sprite* milkOverlay(int k) const { return MilkOverlay[k]; }
    engine::Sprite* dirtyNail(int k) const { return DirtyNail[k]; }
    engine::Sprite* nailArrow(int k) const { return NailArrow[k]; }
    // Layers 1 (fresh), 2 (rubbed), 3 (absorbing).
    engine::Sprite* creamLayer(Hand h, int layer) const { return CreamLayer[h][layer]; }
    engine::Sprite* creamArrow(Hand h) const { return CreamArrow[h]; }
    engine::Sprite* nailDot(int n) const { return NailDot[n]; }
    engine::Sprite* nailShiner(int n) const { return NailShiner[n]; }
    engine::Sprite* nailPolish(int n) const { return NailPolish[n]; }
    engine::Sprite* hintHand() const { return Hint.sprite(); }
    engine::Sprite* firstPolishDesk() const { return FirstPolishDesk; }

protected:
    // The shower's loop is this scene's own, not the shared work sound.
    void stopOwnLoops() override;

private:
    void buildHands();
    void buildWashing();
    void buildSoak();
    void buildNailCare();
    void buildCream();
    void buildManicure();
    void defineTools();

    void arrowTapped(ColumnPager::Arrow arrow);
    void pickShampoo();
    void pickShower();
    void pickBowl();
    void pickCleaner();
    void pickCream();
    void pickRub(Hand h);
    // The tap on a tool resting on hand h: the squeeze, the hand's state
    // 100, `layer` grown and faded in, `next` requested after `delay`.
    void squeeze(const CareTool& tool, int& state, engine::Sprite* layer, const char* sound,
                 void (HandWashScene::*next)(float), float delay);
    // A tool rests on hand h: its state 1 and the hint hand beside it.
    void awaitTap(int& state, Hand h);
    void shampooMoved();
    void showerMoved();
    void bowlMoved();
    void towelMoved();
    void cleanerMoved();
    void creamMoved();
    void rubMoved(Hand h);
    // One step of hand h's cream crossfade: layer `from` fades out and the
    // next one in (the last fades alone), then `next` in 1 s.
    void crossfadeCream(Hand h, int from, void (HandWashScene::*next)(float));
    void shampooEnded();
    void showerEnded();
    // Each target under the hit area fades out, is marked done and
    // requests `check` in 2.5 s; `onHit` hears its number (from 1).
    void wipeUnder(const engine::Rect& hit, engine::Sprite* const targets[], int done[], int count,
                   void (HandWashScene::*check)(float), const std::function<void(int)>& onHit);
    // A towel or cleaner put back: with every target done its step ends
    // and the next tool pulses, otherwise it pulses again itself.
    void wipeEnded(const CareTool& tool, bool allDone, const CareTool& nextTool);
    void creamEnded();
    void setBowl();
    void stopShowerLoop();
    // Lays a held tool on a hand, tilted, while it waits for the tap.
    void restOnHand(const CareTool& tool, engine::Vec2 anchor, engine::Vec2 design);
    // The desk icon that marks the next tool pulses; stopping that pulse
    // leaves a page slide running on the icon.
    void pulse(engine::Sprite* icon);
    void stopPulse(engine::Sprite* icon) { Pulses.stop(icon); }
    // 1024 design units up or down over 1 s.
    void Move_Hand_Up(engine::Sprite* sprite);
    void Move_Hand_Down(engine::Sprite* sprite);
    void ParticalCleanStars();
    void ShampooParticle();
    // The full-screen sparkle after a finished step.
    void burst();
    bool bothHands(const int state[2], int value) const { return state[0] == value && state[1] == value; }
    bool allWiped() const;
    bool allCleaned() const;

    int CareStep = 0;
    int ActiveTool = 0;
    ColumnPager Pager;
    NailCoats Coats;
    WaitingClock Clock;
    HintHand Hint;
    IconPulses Pulses;
    ShowerWater Spray;
    CareTool Shampoo, Shower, Towel, Cleaner, Cream, Shiner, Polish;

    engine::Sprite* Background = nullptr;
    engine::Sprite* DeskPanel = nullptr;
    engine::Sprite* Hands = nullptr;
    // Numbered from 1.
    engine::Sprite* NailDot[11] = {};
    engine::Sprite* NailShiner[11] = {};
    engine::Sprite* NailPolish[11] = {};
    engine::Sprite* Dust[2] = {};
    engine::Sprite* Bubble[2] = {};
    engine::Sprite* HandTarget[2] = {};
    engine::Sprite* ShampooArrow[2] = {};
    engine::Sprite* WaterShine[5] = {};
    engine::Sprite* Bowl = nullptr;
    engine::Sprite* BowlTarget = nullptr;
    engine::Sprite* BowlArrow = nullptr;
    engine::Sprite* Milk = nullptr;
    engine::Sprite* MilkOverlay[5] = {};
    engine::Sprite* DirtyNail[7] = {};
    engine::Sprite* NailArrow[7] = {};
    engine::Sprite* CreamLayer[2][3] = {};
    engine::Sprite* CreamArrow[2] = {};
    engine::Sprite* FirstPolishDesk = nullptr;

    int ShampooSet[2] = {};
    int ShampooSqueeze[2] = {};
    int Rinsed[2] = {};
    int BowlWaiting = 0;
    int OverlayWiped[5] = {};
    int NailCleaned[7] = {};
    int CreamSqueeze[2] = {};
    int Creamed[2] = {};
    int TowelPraisePending = 1;
    int NailPraisePending = 1;

    engine::ParticleSystem* LastSmallParticle = nullptr;
    engine::ParticleSystem* LastBurst = nullptr;
    unsigned ShowerLoopId = 0;
    int ShowerLoopPlaying = 0;
};
