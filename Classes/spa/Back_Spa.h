#pragma once
// Level 6, the back spa: thirteen tools on five desk pages treat the girl's
// back in any order (three washing rounds, each dried by its own page's
// towel; pimples popped one at a time and their marks soothed; an oil pour
// rubbed in by hand; five hot stones laid in order, rested on the clock and
// taken back to their plate); seven finished tasks unlock level 7. The oil
// rubbing and the stone removal are modes of their own in which the desk,
// the arrows and the next button do not answer.
#include "shell/HintHand.h"
#include "shell/WaitingClock.h"
#include "spa/SpaPlayScene.h"

class Back_Spa : public SpaPlayScene {
public:
    // The page field outside the desk's own pages.
    static constexpr int kOilRubbing = 100;
    static constexpr int kStoneRemoval = 120;

    static engine::Scene* createScene();
    static Back_Spa* create() { return engine::createInitialised<Back_Spa>(); }
    bool init() override;
    const char* className() const override { return "Back_Spa"; }

    void onTouchMoved(engine::Touch& touch) override;

    // One lotion stamp at the finger + (-40, +105).
    void drawTexture() { stampBrush({-40, 105}); }
    void Show_Phase_1() { Show_Phase(1); }
    void Show_Phase_2() { Show_Phase(2); }
    void Show_Phase_3() { Show_Phase(3); }
    void Show_Phase_4() { Show_Phase(4); }

    // Task checks, in DoneFlag order: the three towels, oil, pimples, hot
    // stones, marks.
    void Clear_Tool_3(int start) { towelCheck(start, 1); }
    void Clear_Tool_6(int start) { towelCheck(start, 2); }
    void Clear_Tool_9(int start) { towelCheck(start, 3); }
    void Clear_Tool_10();
    void Clear_Tool_11();
    void Clear_Tool_12();
    void Clear_Tool_13();

    // The oil pour: bottle tipped onto the target, the drop grows, then the
    // rubbing mode.
    void Tool_10_Pause();
    void Tool_10_Act(float);
    void Tool_10_Resume(float);
    // The stone rest on the waiting clock, then the removal mode.
    void Clock_Start(float);
    void Clock_Stop(float);

    // The hint hand, in design units.
    void Hand_Move_Action(float x1, float y1, float x2, float y2) { Hand.Glide_Start(x1, y1, x2, y2, 0.5f); }
    void Hand_Scale_Action(float x, float y) { Hand.Point_Scale_Start(x, y); }
    void Stop_Hand_Arrow() { Hand.Point_Hint_Stop(); }

    // The desk page 1 .. 5 in the normal mode, else kOilRubbing or
    // kStoneRemoval.
    int pageOrMode() const { return ModePage != 0 ? ModePage : currentPage(); }
    bool toolsReady() const { return ToolsReady; }

    // Read by tests and the node dump.
    engine::Sprite* toolDesk(int k) const { return ToolDesk[k]; }
    engine::Sprite* heldTool(int k) const { return HeldTool[k]; }
    engine::Sprite* probeDot(int k) const { return ProbeDot[k]; }
    engine::Sprite* deskDecor(int k) const { return k == 4 ? DeskDecor4 : DeskDecor7; }
    engine::Sprite* body() const { return Body; }
    engine::Sprite* openEyes() const { return OpenEyes; }
    engine::Sprite* closedEyes() const { return ClosedEyes; }
    engine::Sprite* maskOverlay() const { return MaskOverlay; }
    engine::Sprite* backDust() const { return BackDust; }
    engine::Sprite* oilDrop() const { return OilDrop; }
    engine::Sprite* oilSheen() const { return OilSheen; }
    engine::Sprite* oilTarget() const { return OilTarget; }
    engine::Sprite* stoneHint() const { return StoneHint; }
    engine::Sprite* backStone(int k) const { return BackStone[k]; }
    engine::Sprite* stonePlate() const { return StonePlate; }
    engine::Sprite* plateStone(int k) const { return PlateStone[k]; }
    engine::Sprite* plateTarget() const { return PlateTarget; }
    engine::Sprite* hintHand() const { return Hand.sprite(); }
    const WaitingClock& clock() const { return Clock; }
    int nextStone() const { return NextStone; }
    bool stonePlaced(int k) const { return StonePlaced[k]; }
    int rinseCount(int round) const { return RinseCount[round - 2]; }

protected:
    bool routeOwnTouch(TouchPhase phase) override;
    void onPageChange(int change, ToolDeskPager::Direction d) override;
    void onToolPicked(int id) override;
    void onToolDropped(int id) override;

private:
    void buildBack();
    void buildTargets();
    void buildDesk();
    void fillToolTable();
    void buildStonePlate();

    // The rules of each tool on a move.
    void soapMove(const HeldToolSpec& spec);
    void plateRinseMove(const HeldToolSpec& spec);
    void towelMove(const HeldToolSpec& spec);
    void lotionMove(const HeldToolSpec& spec);
    void overlayRinseMove(const HeldToolSpec& spec);
    void oilMove(const HeldToolSpec& spec);
    void stoneLayMove(const HeldToolSpec& spec);
    // The shower's common steps: its water under the probe and its loop.
    engine::Rect showerFollow(const HeldToolSpec& spec);
    // A washing round rinsed down: the chime and the drops to dry.
    void roundRinsed();
    void towelCheck(int start, int task);

    // The two special modes' touches.
    void rubOil(TouchPhase phase);
    void takeStoneBack(TouchPhase phase);
    // Back to the normal mode on page 5.
    void endMode();
    // Hot stone k's spot on the back, from the shoulders' end down.
    engine::Vec2 stoneSpot(int k) const { return at(384, 660 - 80.0f * float(k)); }

    engine::Sprite* Background = nullptr;
    engine::Sprite* Body = nullptr;
    engine::Sprite* OpenEyes = nullptr;
    engine::Sprite* ClosedEyes = nullptr;
    engine::Sprite* MaskOverlay = nullptr;
    engine::Sprite* BackDust = nullptr;
    engine::Sprite* OilDrop = nullptr;
    engine::Sprite* OilSheen = nullptr;
    engine::Sprite* StoneHint = nullptr;
    engine::Sprite* RashMark[6] = {};
    engine::Sprite* Pimple[6] = {};
    engine::Sprite* BackStone[6] = {};
    engine::Sprite* DeskPanel = nullptr;
    engine::Sprite* DeskDecor4 = nullptr;
    engine::Sprite* DeskDecor7 = nullptr;
    engine::Sprite* ToolDesk[14] = {};
    engine::Sprite* HeldTool[14] = {};
    engine::Sprite* ProbeDot[14] = {};
    engine::Sprite* OilTarget = nullptr;
    engine::Sprite* PlateTarget = nullptr;
    engine::Sprite* StonePlate = nullptr;
    engine::Sprite* PlateStone[6] = {};
    WaitingClock Clock;
    HintHand Hand;

    int ModePage = 0;
    int NextStone = 1;
    int RinseCount[2] = {0, 0};
    bool StonePlaced[6] = {};
    // The oil bottle answers until its task is done: a second pour would
    // grow a drop with nothing left to rub in and hold the scene in the
    // rubbing mode for good.
    bool OilBottleFree = true;
};
