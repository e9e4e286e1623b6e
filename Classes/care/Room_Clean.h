#pragma once
// Level 1: seven dust pieces dragged into the bin, then the window, three
// wall stains, two cobwebs and the floor cleaned with four desk tools.
#include "engine/particles/ParticleSystem.h"
#include "shell/HintHand.h"
#include "shell/PlayScene.h"

class Room_Clean : public PlayScene {
public:
    static engine::Scene* createScene();
    static Room_Clean* create() { return engine::createInitialised<Room_Clean>(); }
    bool init() override;
    const char* className() const override { return "Room_Clean"; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    void Panel_Show();
    void Panel_Out();
    void Method_0_pause();
    void Method_0_resume(float);
    void ParticalCleanStars();
    void Method_1();
    void Method_2();
    void Method_3();
    void Method_4();
    void lc(float);
    void TapSound() const { playSettingsSound(); }
    void TapSound_2() const { playTapSound(); }
    void Vocal_Sound() const { praiseVoice(); }

    // Read by tests and the node dump.
    int cleanStage() const { return CleanStage; }
    int activeTool() const { return ActiveTool; }
    engine::Sprite* dustPiece(int k) const { return DustPiece[k]; }
    engine::Sprite* toolDesk(int n) const { return ToolDesk[n]; }
    engine::Sprite* heldTool(int n) const { return HeldTool[n]; }
    engine::Sprite* window() const { return Window; }
    engine::Sprite* wallStain(int k) const { return WallStain[k]; }
    engine::Sprite* web(int k) const { return Web[k]; }
    engine::Sprite* groundDust(int k) const { return GroundDust[k]; }
    engine::Sprite* water(int k) const { return Water[k]; }
    engine::Sprite* hintArrow(int k) const { return HintArrow[k]; }
    engine::Sprite* hintHand() const { return Hint.sprite(); }
    engine::Sprite* binLayer(int k) const { return BinLayer[k]; }

private:
    void dustBegan();
    void dustMoved();
    void dustEnded();
    void pickTool(int n);
    void moveTool(int n);
    void dropTool(int n);
    // A target of stage 2 to 4 that has just become clean.
    void targetCleaned(engine::Sprite* target, engine::Sprite* arrow);
    void parkArrows(int count);
    void showArrowsAgain();
    // Ends the stage before `next` (2..4): chime and praise, the desk back,
    // the used tool put away, the next desk tool pulsing with the hand on it.
    void openStage(int next);
    void startDeskPulse(engine::Sprite* desk);

    int CleanStage = 0;
    int ActiveTool = 0;
    engine::Sprite* Background = nullptr;
    engine::Sprite* BinLayer[4] = {};
    engine::Sprite* BinTarget = nullptr;
    engine::Sprite* DustPiece[8] = {};
    int DustInBin[8] = {};
    engine::Sprite* ToolPanel = nullptr;
    engine::Sprite* ToolDesk[5] = {};
    engine::Sprite* HeldTool[5] = {};
    engine::Sprite* ProbeDot[5] = {};
    engine::Sprite* Window = nullptr;
    engine::Sprite* WallStain[4] = {};
    int StainDone[4] = {};
    engine::Sprite* Web[3] = {};
    int WebDone[3] = {};
    engine::Sprite* GroundDust[3] = {};
    engine::Sprite* Water[3] = {};
    int FloorDone[5] = {};
    engine::Sprite* HintArrow[4] = {};
    HintHand Hint;
    engine::ParticleSystem* DustBurst = nullptr;
    engine::ParticleSystem* CompleteBurst = nullptr;
};
