#pragma once
// Level 8, the face spa: sixteen tools on six desk pages clean and treat the
// face in any order (soap, two lotion masks, their showers and towels, eye
// pads, tweezers, pimple popper, acne cream, nose strip, steamer, powder);
// ten finished tasks unlock level 9.
#include "spa/SpaPlayScene.h"

class SpaScene : public SpaPlayScene {
public:
    static engine::Scene* createScene();
    static SpaScene* create() { return engine::createInitialised<SpaScene>(); }
    bool init() override;
    const char* className() const override { return "SpaScene"; }

    void onTouchMoved(engine::Touch& touch) override;

    // Stamps the brush at the soap's or the lotions' offset.
    void drawTexture();

    // Page change k, between pages k and k + 1, in the latest direction.
    void Show_Phase_1() { Show_Phase(1); }
    void Show_Phase_2() { Show_Phase(2); }
    void Show_Phase_3() { Show_Phase(3); }
    void Show_Phase_4() { Show_Phase(4); }
    void Show_Phase_5() { Show_Phase(5); }

    // Timed sequences.
    void T_101_Action(float);
    void T_101_Release(float);
    void T_102_Action(float);
    void T_102_Release(float);
    void T_14_Action(float);
    void T_14_Release(float);
    void Twizer_Anim(float);
    void pimple_remove_method(float);
    void pimple_show_method(float);
    void pimple_resume_method(float);

    // Completion checks of the ten tasks.
    void Clear_Tool_3(int start);
    void Clear_Tool_6(int start);
    void Clear_Tool_9(int start);
    void Clear_Tool_10();
    void Clear_Tool_11(int start);
    void Clear_Tool_12();
    void Clear_Tool_13();
    void Clear_Tool_14();
    void Clear_Tool_15();
    void Clear_Tool_16();

    // An eye pad, left or right, with the nodes that belong to it.
    struct EyePad {
        engine::Sprite* pad = nullptr;
        engine::Sprite* probe = nullptr;
        engine::Sprite* desk = nullptr;
        engine::Sprite* target = nullptr;
        engine::Sprite* darkSpot = nullptr;
        // On the desk (true) or on the eye (false).
        bool free = true;
    };

    // Read by tests and the node dump.
    engine::Sprite* toolDesk(int k) const { return ToolDesk[k]; }
    engine::Sprite* heldTool(int k) const { return HeldTool[k]; }
    engine::Sprite* probeDot(int k) const { return ProbeDot[k]; }
    engine::Sprite* maskOverlay() const { return MaskOverlay; }
    engine::Sprite* faceDust() const { return FaceDust; }
    engine::Sprite* noseDust() const { return NoseDust; }
    engine::Sprite* noseTarget() const { return NoseTarget; }
    engine::Sprite* noseHint() const { return NoseHint; }
    engine::Sprite* pimpleHint() const { return PimpleHint; }
    engine::Sprite* acneMark(int k) const { return AcneMark[k]; }
    engine::Sprite* pimple(int k) const { return Pimple[k]; }
    engine::Sprite* eyebrowHair(int k) const { return EyebrowHair[k]; }
    engine::Sprite* deskExtra(int page) const;
    engine::Sprite* magnifier() const { return Magnifier; }
    const EyePad& leftPad() const { return LeftPad; }
    const EyePad& rightPad() const { return RightPad; }
    bool noseStripFree() const { return NoseStripFree; }
    bool hairPlucked(int k) const { return HairPlucked[k]; }
    int pimpleState(int k) const { return PimpleState[k]; }
    int markState(int k) const { return MarkState[k]; }
    int currentPimple() const { return CurrentPimple; }
    int steamCount() const { return SteamCount; }

protected:
    void onPageChange(int change, ToolDeskPager::Direction d) override;
    void onToolPicked(int id) override;
    void onToolDropped(int id) override;

private:
    engine::Sprite* addSprite(engine::Node* parent, const std::string& file, engine::Vec2 place, int z,
                              engine::Vec2 anchor = {0.5f, 0.5f});
    void buildFace();
    void buildTargets();
    void buildDesk();
    void buildMarkers();
    void fillToolTable();
    void fillPages();

    // The rules of each tool on a move.
    void paintMove(const HeldToolSpec& spec);
    void showerMove(const HeldToolSpec& spec);
    void towelMove(const HeldToolSpec& spec);
    void padMove(const HeldToolSpec& spec, EyePad& pad);
    void tweezersMove(const HeldToolSpec& spec);
    void popperMove(const HeldToolSpec& spec);
    void creamMove(const HeldToolSpec& spec);
    void noseStripMove(const HeldToolSpec& spec);
    void steamerMove(const HeldToolSpec& spec);
    void powderMove(const HeldToolSpec& spec);

    // The removal chain of one pad; `release` is the pad's own release timer.
    void padFall(EyePad& pad, void (SpaScene::*release)(float));
    void padRelease(EyePad& pad, const char* picture);
    void askPadsOff();

    engine::Sprite* Background = nullptr;
    engine::Sprite* Body = nullptr;
    engine::Sprite* Eyebrow = nullptr;
    engine::Sprite* MaskOverlay = nullptr;
    engine::Sprite* NoseDust = nullptr;
    engine::Sprite* FaceDust = nullptr;
    engine::Sprite* Hair = nullptr;
    engine::Sprite* AcneMark[6] = {};
    engine::Sprite* Pimple[6] = {};
    engine::Sprite* DeskPanel = nullptr;
    engine::Sprite* DeskExtra1 = nullptr;
    engine::Sprite* DeskExtra4 = nullptr;
    engine::Sprite* DeskExtra7 = nullptr;
    engine::Sprite* DeskExtra16 = nullptr;
    engine::Sprite* EyebrowHair[11] = {};
    engine::Sprite* ToolDesk[17] = {};
    engine::Sprite* HeldTool[17] = {};
    engine::Sprite* ProbeDot[17] = {};
    engine::ParticleSystem* SteamParticle = nullptr;
    engine::ParticleSystem* PowderParticle = nullptr;
    engine::Sprite* NoseTarget = nullptr;
    engine::Sprite* PimpleHint = nullptr;
    engine::Sprite* NoseHint = nullptr;
    engine::Sprite* Magnifier = nullptr;
    EyePad LeftPad;
    EyePad RightPad;

    bool SoapBrushFlag = true;
    bool NoseStripFree = true;
    int SteamCount = 0;
    int CurrentPimple = 0;
    int PimpleState[6] = {};
    int MarkState[6] = {};
    bool HairPlucked[11] = {};
};
