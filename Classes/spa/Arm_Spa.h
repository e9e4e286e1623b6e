#pragma once
// Level 5, the arm spa: the girl's two arms lie on screen and eleven tools
// on four desk pages care for them in any order (soap, shower and towel;
// lotion, its shower and a second towel; pimple popper, mark soother and
// trimmer; dust brush and spray); seven finished tasks unlock level 6. The
// popper and the spray hold the scene still while they work; the trimmer
// cuts one hair piece per half second.
#include "shell/EyeBlink.h"
#include "spa/HintArrows.h"
#include "spa/SpaPlayScene.h"
#include "spa/ToolSpray.h"

class Arm_Spa : public SpaPlayScene {
public:
    static constexpr int kTools = 11;
    static constexpr int kHairPieces = 7;

    static engine::Scene* createScene();
    static Arm_Spa* create() { return engine::createInitialised<Arm_Spa>(); }
    bool init() override;
    const char* className() const override { return "Arm_Spa"; }

    void onTouchMoved(engine::Touch& touch) override;

    // One lotion stamp at the finger + (-20, +120).
    void drawTexture();
    void Show_Phase_1() { Show_Phase(1); }
    void Show_Phase_2() { Show_Phase(2); }
    void Show_Phase_3() { Show_Phase(3); }

    // Task checks.
    void Clear_Tool_3(int start);
    void Clear_Tool_6(int start);
    void Clear_Tool_7();
    void Clear_Tool_8();
    void Clear_Tool_L9(int start);
    void Clear_Tool_R9(int start);
    void Clear_Tool_10();
    void Clear_Tool_11();

    // The trimmer ready for its next cut.
    void Hair_Cut_Start(float);
    // The spray over the patch on SpraySide, and its end 2 s later.
    void Tool_11_Pause();
    void Tool_11_Resume(float);

    // Read by tests.
    engine::Sprite* toolDesk(int k) const { return ToolDesk[k]; }
    engine::Sprite* heldTool(int k) const { return HeldTool[k]; }
    engine::Sprite* probeDot(int k) const { return ProbeDot[k]; }
    engine::Sprite* background() const { return Background; }
    engine::Sprite* body() const { return Body; }
    engine::Sprite* eyelash() const { return Eyelash; }
    engine::Sprite* closedEyes() const { return ClosedEyes; }
    engine::Sprite* deskDecor() const { return DeskDecor; }
    // Side 1 is the left arm, 2 the right one, for every pair below.
    engine::Sprite* maskOverlay(int side) const { return MaskOverlay[side]; }
    engine::Sprite* armDust(int side) const { return ArmDust[side]; }
    engine::Sprite* hairDust(int side) const { return HairDust[side]; }
    engine::Sprite* hairPiece(int side, int k) const { return HairPiece[side][k]; }
    bool hairCut(int side, int k) const { return (side == 1 ? HairCutLeft : HairCutRight)[k]; }
    bool maskWashed(int side) const { return MaskWashed[side] == 1; }
    bool armDustClean(int side) const { return ArmDustClean[side] == 1; }
    // Tool k's hint arrows (tools 7 and 8 have none).
    const HintArrows& hintArrows(int k) const { return Arrows[k]; }
    bool trimmerArmed() const { return TrimmerArmed; }
    int spraySide() const { return SpraySide; }
    engine::ParticleSystem* sprayParticle() const { return Spray.particle(); }
    const EyeBlink* blink() const { return Blink; }

protected:
    void onPageChange(int change, ToolDeskPager::Direction d) override;
    void onToolPicked(int id) override;
    void onToolDropped(int id) override;

private:
    void buildArms();
    void buildTargets();
    void buildDesk();
    void fillToolTable();

    // The rules of each tool on a move, given its hit area.
    void soapMove(const engine::Rect& area);
    void rinseMove(const engine::Rect& area);
    void towelMove(int towel, const engine::Rect& area);
    void lotionMove(const engine::Rect& area);
    void maskShowerMove(const engine::Rect& area);
    void popperMove(const engine::Rect& area);
    void sootherMove(const engine::Rect& area);
    void trimmerMove(const engine::Rect& area);
    void dustMove(const engine::Rect& area);
    void sprayMove(const engine::Rect& area);

    // One shower move on a mask, and one brush move on a dust patch.
    void rinseMask(int side);
    void brushDust(int side);
    // One move's fade of an arm's mask or dust patch: the tool's arrow on
    // that side hidden, one opacity step; at 0 the arm counts as clean in
    // `clean`, with a small burst unless both arms now are.
    enum class PatchStep { Fading, OneClean, BothClean };
    PatchStep stepPatch(engine::Sprite* patch, int tool, int side, int (&clean)[3]);
    // Whether every hair piece of the arm is cut.
    bool armTrimmed(int side, int start) const;
    HintArrows::Side arrowSide(int side) const { return side == 1 ? HintArrows::kLeft : HintArrows::kRight; }

    engine::Sprite* Background = nullptr;
    engine::Sprite* Body = nullptr;
    engine::Sprite* Eyelash = nullptr;
    engine::Sprite* ClosedEyes = nullptr;
    engine::Sprite* MaskOverlay[3] = {};
    engine::Sprite* ArmDust[3] = {};
    engine::Sprite* HairDust[3] = {};
    engine::Sprite* HairPiece[3][kHairPieces + 1] = {};
    engine::Sprite* DeskPanel = nullptr;
    engine::Sprite* DeskDecor = nullptr;
    engine::Sprite* ToolDesk[kTools + 1] = {};
    engine::Sprite* HeldTool[kTools + 1] = {};
    engine::Sprite* ProbeDot[kTools + 1] = {};
    HintArrows Arrows[kTools + 1];
    ToolSpray Spray;
    EyeBlink* Blink = nullptr;

    int MaskWashed[3] = {};
    int ArmDustClean[3] = {};
    bool TrimmerArmed = true;
    bool HairCutLeft[kHairPieces + 1] = {};
    bool HairCutRight[kHairPieces + 1] = {};
    int SpraySide = 0;
};
