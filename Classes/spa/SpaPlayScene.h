#pragma once
// What the face, arm, back and leg spa scenes share on top of the play-scene
// chrome: the reveal canvas, the paged desk, the held-tool cycle, the shower
// water, the water drops, the task flags with their feedback and the level
// completion. A scene builds its nodes, fills the tables and configures the
// pieces; the hooks below carry what differs per scene.
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "shell/PlayScene.h"
#include "spa/HeldToolTable.h"
#include "spa/RevealCanvas.h"
#include "spa/ShowerParticle.h"
#include "spa/ToolDeskPager.h"
#include "spa/WaterDrops.h"

struct SpaStyle {
    int canvasZ = 3;
    float brushScale = 1;
    // Particle file of the task feedback burst.
    std::string burstFile = "Clean_Face.plist";
    int taskCount = 10;
    // The level that completion unlocks.
    int unlocksLevel = 9;
};

class SpaPlayScene : public PlayScene {
public:
    void Tap_Sound_1() const { playSettingsSound(); }
    void Vocal_Method() const { praiseVoice(); }
    void clearTexture() { Canvas.clearTexture(); }
    // The press effect of the arrows and the next button.
    void BTN_Scale_Action(engine::Sprite* sprite);
    // Slides one desk sprite one page in the latest direction.
    void Phase_Action(engine::Sprite* sprite);
    // Page change k, between pages k and k + 1, in the latest direction.
    void Show_Phase(int change);
    void Create_Shower_Part();
    // The feedback of a finished task: chime, sparkle burst, praise.
    void Show_Face_Part();
    // Counts the set flags from `start`; at the scene's task count the level
    // completes (again at every later call with all flags set).
    void Complete_Method(int start);

    int activeTool() const { return Tools.active(); }
    int currentPage() const { return Pager.currentPage(); }
    const ToolDeskPager& pager() const { return Pager; }
    const RevealCanvas& canvas() const { return Canvas; }
    const WaterDrops& drops() const { return Drops; }
    engine::ParticleSystem* showerParticle() const { return Shower.get(); }
    engine::ParticleSystem* taskSparkle() const { return TaskSparkle; }
    int doneFlag(int task) const { return DoneFlag[std::size_t(task)]; }

protected:
    // After readScreen: the tool park, the flags and the drop scale.
    void configureSpa(const SpaStyle& style);
    // The brush and the canvas over the given snapshot nodes, then the first
    // snapshot.
    void buildCanvas(std::vector<engine::Node*> snapshotNodes);
    // Stamps the brush at the touch point plus a design offset.
    void stampBrush(engine::Vec2 designOffset);

    // After the chrome head of touch-began: the next button, the arrows and
    // the picks, while tools are ready and nothing is held.
    void spaTouchBegan();
    // The touch-ended cycle: the log line and the drop of the acting item.
    void spaTouchEnded(engine::Touch& touch);
    // Task k done: its flag, the feedback, the completion check.
    void finishTask(int task);
    // Pauses the layer's own listeners with no timer to resume them.
    void pauseInput() { pauseListeners(); }

    // Per-scene hooks.
    virtual void onPageChange(int /*change*/, ToolDeskPager::Direction /*d*/) {}
    virtual void onToolPicked(int /*id*/) {}
    virtual void onToolDropped(int /*id*/) {}

    bool ToolsReady = true;
    RevealCanvas Canvas;
    ToolDeskPager Pager;
    HeldToolTable Tools;
    ShowerParticle Shower;
    WaterDrops Drops;
    std::vector<int> DoneFlag;
    engine::ParticleSystem* TaskSparkle = nullptr;

private:
    SpaStyle spa_;
};
