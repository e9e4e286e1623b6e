#pragma once
// What the face, arm, back and leg spa scenes share on top of the play-scene
// chrome: the reveal canvas, the paged desk, the held-tool cycle, the shower
// water, the water drops, the soap plates, the pimples with their rash marks,
// the task flags with their feedback and the level completion. A scene builds
// its nodes, fills the tables and configures the pieces; the hooks below
// carry what differs per scene.
//
// Pieces a scene adds where it needs them: HintArrows (one pair, or one per
// tool), ToolChain (timed tool chains, see ToolChain.h), ToolSpray (a spray
// under the held can) and EyeBlink (shell).
//
// Touch cycle: the scene's handlers call spaTouchBegan, spaTouchMoved and
// spaTouchEnded; a touch's start and end run them as they stand unless a
// scene has more to do there. Each first asks routeOwnTouch, so a scene with modes of its
// own (a massage, stones taken back to their plate) takes the touch before
// the shared desk, arrows and picks; the shared cycle then runs only while
// ToolsReady is set.
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "shell/PlayScene.h"
#include "spa/HeldToolTable.h"
#include "spa/PimplePop.h"
#include "spa/RevealCanvas.h"
#include "spa/ShowerParticle.h"
#include "spa/SoapPlates.h"
#include "spa/ToolDeskPager.h"
#include "spa/WaterDrops.h"

struct SpaStyle {
    int canvasZ = 3;
    float brushScale = 1;
    // Particle file of the task feedback burst.
    std::string burstFile = "Clean_Face.plist";
    int taskCount = 10;
    // Bubbles that one soaping grows on a soap plate.
    int bubbleCount = 30;
    // The level that completion unlocks.
    int unlocksLevel = 9;
};

// The chrome of the arm, back and leg spa: the standard menu, and the
// pickup and work sounds of an earlier scene stopped at build.
ChromeStyle bodySpaChrome();

// The background and body of the arm and back spa with the eyes that blink
// over them: the open eyes a child of the body at its local (openEyesX, 0),
// the closed ones hidden at z 5 above.
struct SpaFigure {
    engine::Sprite* background = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* openEyes = nullptr;
    engine::Sprite* closedEyes = nullptr;
};
struct SpaFigureImages {
    const char* background;
    const char* body;
    const char* openEyes;
    float openEyesX;
    const char* closedEyes;
};

class SpaPlayScene : public PlayScene {
public:
    // The chrome head, then spaTouchBegan.
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override { spaTouchEnded(touch); }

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
    const SoapPlates& plates() const { return Plates; }
    const RashMarkPops& marks() const { return Marks; }
    engine::ParticleSystem* showerParticle() const { return Shower.get(); }
    engine::ParticleSystem* taskSparkle() const { return TaskSparkle; }
    int doneFlag(int task) const { return DoneFlag[std::size_t(task)]; }

protected:
    // After readScreen: the tool park, the flags and the drop scale.
    void configureSpa(const SpaStyle& style);
    // The start of a spa scene's init: the base layer (false when it
    // fails), the key listener, the screen ratio and configureSpa.
    bool initSpa(const SpaStyle& style);
    // The brush and the canvas over the given snapshot nodes, then the first
    // snapshot.
    void buildCanvas(std::vector<engine::Node*> snapshotNodes);
    // The four desk pages that the arm and leg spa lay their eleven tools
    // on: tools 1 to 3; tool 4, the decor and tools 5 and 6; tools 7 to 9;
    // tools 10 and 11. `desk` is indexed by tool number from 1.
    void addElevenToolPages(engine::Sprite* const (&desk)[12], engine::Sprite* decor);
    // Background (centred, z 0), body (bottom centre, z 0) and eyes.
    SpaFigure buildFigure(const SpaFigureImages& images);
    // Stamps the brush at the touch point plus a design offset.
    void stampBrush(engine::Vec2 designOffset);

    // After the chrome head of touch-began: the next button, the arrows and
    // the picks, while tools are ready and nothing is held.
    void spaTouchBegan();
    // The touch-moved head: the touch point; then, unless the scene routes
    // the touch itself or tools are not ready, the item held on the current
    // page (null when none).
    const HeldToolSpec* spaTouchMoved(engine::Touch& touch);
    // The touch-ended cycle: the log line and the drop of the acting item.
    void spaTouchEnded(engine::Touch& touch);

    enum class TouchPhase { Began, Moved, Ended };
    // A scene's own touch modes, asked first in every phase (after the touch
    // point is stored); true when the scene has handled the touch and the
    // shared cycle must not run.
    virtual bool routeOwnTouch(TouchPhase /*phase*/) { return false; }

    // Whether a held tool's hit area meets the node's box.
    static bool meets(const engine::Rect& area, const engine::Node* target) {
        return area.intersectsRect(target->getBoundingBox());
    }
    // A plain 1 s move from where the node is now to 1024 design units lower:
    // off the bottom of the screen (a plucked or cut hair).
    void fallOffScreen(engine::Node* node);
    // The towel check: counting from `start`, no drop is left to wipe.
    bool dropsAllWiped(int start) const;
    // Task k done: its flag, the feedback, the completion check.
    void finishTask(int task);
    // The small sparkle of one finished patch: "cleanParticles_small.plist"
    // at the layer point, unscaled, z 100, left in the scene.
    void smallCleanBurst(engine::Vec2 place);
    // Pauses the layer's own listeners with no timer to resume them.
    void pauseInput() { pauseListeners(); }

    // The page resets of the arm, back and leg spa: a slide between the
    // first four pages takes a new canvas snapshot and clears the drops,
    // except a slide back from page 4; leaving page 1 forward also takes an
    // unfinished washing round away.
    void bodySpaPageResets(int change, ToolDeskPager::Direction d);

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
    SoapPlates Plates;
    RashMarkPops Marks;
    std::vector<int> DoneFlag;
    engine::ParticleSystem* TaskSparkle = nullptr;

private:
    SpaStyle spa_;
};
