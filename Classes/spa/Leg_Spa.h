#pragma once
// Level 3, the leg spa: eleven tools on four desk pages treat a bare leg in
// any order (soap, shower and towel; lotion painting, its washing and a
// second towel; bandages on two scratches, cream on four pimples, wax on four
// hair patches, tweezers on ten stray hairs, spray on the two lotion areas);
// seven finished tasks unlock level 4. Bandage, cream, wax and spray hand
// over to timed chains when they touch an untreated target; bandage and wax
// run beside play, cream and spray hold the scene still.
#include <functional>
#include <string>

#include "spa/HintArrows.h"
#include "spa/SpaPlayScene.h"
#include "spa/ToolSpray.h"

class Leg_Spa : public SpaPlayScene {
public:
    static engine::Scene* createScene();
    static Leg_Spa* create() { return engine::createInitialised<Leg_Spa>(); }
    bool init() override;
    const char* className() const override { return "Leg_Spa"; }

    // Every touch start lets the spray be picked again.
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;

    // One lotion stamp at the finger + (-40, +90).
    void drawTexture();
    void Show_Phase_1() { Show_Phase(1); }
    void Show_Phase_2() { Show_Phase(2); }
    void Show_Phase_3() { Show_Phase(3); }

    // The end of the lotion washing: both areas washed down.
    void Mask_Clear();
    // Task checks.
    void Clear_Tool_3(int start);
    void Clear_Tool_6(int start);
    void Clear_Tool_10(int start);

    // Timed chains: bandage on scratch 1 or 2, cream on the current pimple,
    // wax on hair patch 1 .. 4, spray on the sprayed area.
    void Tool_71_Pause() { bandageChain(1); }
    void Tool_72_Pause() { bandageChain(2); }
    void Tool_8_Pause();
    void Tool_91_Pause() { waxChain(1); }
    void Tool_92_Pause() { waxChain(2); }
    void Tool_93_Pause() { waxChain(3); }
    void Tool_94_Pause() { waxChain(4); }
    void Tool_11_Pause();
    // The tweezers' normal picture back after a pluck.
    void Tool_10_Change(float);

    // Read by tests and the node dump.
    engine::Sprite* toolDesk(int k) const { return ToolDesk[k]; }
    engine::Sprite* heldTool(int k) const { return HeldTool[k]; }
    engine::Sprite* probeDot(int k) const { return ProbeDot[k]; }
    engine::Sprite* background() const { return Background; }
    engine::Sprite* leg() const { return Leg; }
    engine::Sprite* deskDecor() const { return DeskDecor; }
    // Lotion areas: 1 right, 2 left (the sprayed-area numbering).
    engine::Sprite* maskOverlay(int side) const { return side == 1 ? RightMask : LeftMask; }
    // Dust patches: 1 left, 2 right.
    engine::Sprite* legDust(int k) const { return LegDust[k]; }
    engine::Sprite* scratch(int k) const { return Scratch[k]; }
    engine::Sprite* hairPatch(int k) const { return HairPatch[k]; }
    engine::Sprite* pimple(int k) const { return Pimple[k]; }
    engine::Sprite* strayHair(int k) const { return StrayHair[k]; }
    engine::Sprite* bandage(int k) const { return Bandage[k]; }
    engine::Sprite* wax(int k) const { return Wax[k]; }
    engine::Sprite* creamDrop() const { return CreamDrop; }
    engine::ParticleSystem* sprayParticle() const { return Spray.particle(); }
    const HintArrows& hintArrows() const { return Arrows; }
    int currentPimple() const { return CurrentPimple; }
    int sprayedArea() const { return SprayedArea; }
    bool washed(int side) const { return (side == 1 ? RightWashed : LeftWashed) == 1; }
    int dustCounter(int k) const { return k == 1 ? LeftDustCounter : RightDustCounter; }

protected:
    void onPageChange(int change, ToolDeskPager::Direction d) override;
    void onToolPicked(int id) override;
    void onToolDropped(int id) override;

private:
    void buildLeg();
    void buildTargets();
    void buildDesk();
    void fillToolTable();

    // The rules of each tool on a move.
    void soapMove(const HeldToolSpec& spec);
    void rinseMove(const HeldToolSpec& spec);
    void towelMove(const HeldToolSpec& spec);
    void lotionMove(const HeldToolSpec& spec);
    void washMove(const HeldToolSpec& spec);
    void bandageMove(const HeldToolSpec& spec);
    void creamMove(const HeldToolSpec& spec);
    void waxMove(const HeldToolSpec& spec);
    void tweezersMove(const HeldToolSpec& spec);
    void sprayMove(const HeldToolSpec& spec);

    // Tag 1 while a target waits for its tool, 2 once treated.
    static bool untreated(const engine::Node* target) { return target->getTag() == 1; }
    // One washing step of the dust beside a lotion area.
    void washDust(engine::Sprite* dust, int& counter);
    void stopArrows() { Arrows.stopBoth(); }
    // Bandage and wax: the tool dropped at once, a sprite laid on the
    // target that plays its frames, the target fading, a small burst.
    void bandageChain(int k);
    void waxChain(int k);
    // `frames` is the frame names' prefix ("LS_Wax_" for "LS_Wax_1.png" ...).
    void layChain(engine::Sprite* target, engine::Sprite*& laid, const std::string& frames, engine::Vec2 anchor,
                  int tool, std::function<void()> check);
    // The held tool k back on the desk after a chain that held it.
    void returnTool(int k);

    engine::Sprite* Background = nullptr;
    engine::Sprite* Leg = nullptr;
    engine::Sprite* RightMask = nullptr;
    engine::Sprite* LeftMask = nullptr;
    engine::Sprite* LegDust[3] = {};
    engine::Sprite* Scratch[3] = {};
    engine::Sprite* HairPatch[5] = {};
    engine::Sprite* Pimple[5] = {};
    engine::Sprite* StrayHair[11] = {};
    engine::Sprite* DeskPanel = nullptr;
    engine::Sprite* DeskDecor = nullptr;
    engine::Sprite* ToolDesk[12] = {};
    engine::Sprite* HeldTool[12] = {};
    engine::Sprite* ProbeDot[12] = {};
    engine::Sprite* Bandage[3] = {};
    engine::Sprite* Wax[5] = {};
    engine::Sprite* CreamDrop = nullptr;
    HintArrows Arrows;
    ToolSpray Spray;

    int CurrentPimple = 0;
    int SprayedArea = 0;
    int RightWashed = 0;
    int LeftWashed = 0;
    int LeftDustCounter = 255;
    int RightDustCounter = 255;
    // Page 4 offers the spray to a touch only when the tweezers' icon
    // missed it.
    bool SprayPickable = true;
    // A spray chain holds the can from its pause step to its resume step.
    bool Spraying = false;
};
