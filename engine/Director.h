#pragma once
// The one director: display metrics, the running scene and its fade
// transitions, the frame loop, and the scheduler, action manager and input
// dispatcher that every node uses.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/sched/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFit.h"

namespace engine {

class Renderer;

class Director {
public:
    static Director& instance();
    ~Director() { reset(); }
    static constexpr float kDesignWidth = 768, kDesignHeight = 1024;
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    // Window (framebuffer) size in pixels. The design space fits its height:
    // visible size = (ceil(w * 1024 / h), 1024) design units. Scenes built
    // from then on take that shape; the running one keeps its own (SceneFit).
    void setWindowSize(int widthPx, int heightPx);
    int windowWidthPx() const { return windowW_; }
    int windowHeightPx() const { return windowH_; }
    Size visibleSize() const;
    Vec2 visibleOrigin() const { return {}; }
    // The window's size in design units (the visible size, unrounded).
    Size winSize() const { return designSizeOf(windowW_, windowH_); }
    // A window of that many pixels in design units, unrounded.
    static Size designSizeOf(int widthPx, int heightPx);
    // Where the scene lands in the window as it is now.
    SceneFit fitOf(const Scene& scene) const;
    Size designSize() const { return {kDesignWidth, kDesignHeight}; }
    // Pixels per design unit.
    float contentScale() const { return float(windowH_) / kDesignHeight; }

    void setViewTitle(const std::string& title) { title_ = title; }
    const std::string& viewTitle() const { return title_; }
    void setDisplayStats(bool) {}
    void setAnimationInterval(float) {}

    void runWithScene(Scene* scene);
    // Fades through black: the old scene darkens over the first half, the
    // new one lightens over the second. The old scene leaves at the request:
    // its timers stop there for good (nothing it scheduled can start a sound,
    // save or ask for another scene any more), but its actions and per-frame
    // updates (press effects, particle bursts) play on, and it is drawn,
    // until the fade ends and frees it. The new one runs from the request.
    // While a fade runs no input reaches either scene and further requests
    // are ignored.
    void replaceScene(Scene* scene, float fadeSeconds);
    Scene* runningScene() const { return running_.get(); }
    bool inTransition() const { return bool(incoming_); }
    // Black overlay alpha of the fade in 0..1 (0 when none runs).
    float fadeAlpha() const;
    // The scene to draw this frame.
    Scene* sceneToDraw() const;
    // The scene a fade will show next while it still shows the one before
    // (null otherwise), from the fade's second frame on: the renderer readies
    // it meanwhile, leaving the frame that built it alone.
    Scene* sceneToPrepare() const;

    // Frame loop for background/foreground. The first frame after a restart
    // advances nothing (no catch-up burst).
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    void resume() {}
    bool isAnimating() const { return animating_; }

    // Input enters through a queue and is dispatched at the start of a frame.
    // With the frame loop stopped (the game in the background) it is
    // dropped, as a phone delivers none to a hidden app.
    void queueTouch(EventDispatcher::Phase phase, int finger, Vec2 designPoint);
    void queueKeyReleased(int keyCode);

    // One frame: the saved progress's retries (even in the background),
    // input, actions, updates and timers, transition, drawing (when a
    // renderer is attached), release of unowned objects.
    void tick(float dt);
    std::uint64_t frameCount() const { return frames_; }
    double time() const { return time_; }

    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    EventDispatcher& events() { return events_; }

    // Drops every scene, timer, action and queued event (tests, shutdown).
    void reset();

private:
    struct InputEvent {
        bool key;
        EventDispatcher::Phase phase;
        int finger;
        Vec2 point;
        int keyCode;
    };
    void dispatchInput();
    void advanceTransition(float dt);

    int windowW_ = 576, windowH_ = 1024;
    std::string title_;
    Ref<Scene> running_;
    Ref<Scene> incoming_;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    int fadeFrames_ = 0;  // frames of the fade drawn so far
    bool animating_ = true;
    bool restarted_ = false;
    std::uint64_t frames_ = 0;
    double time_ = 0;
    std::deque<InputEvent> input_;
    Renderer* renderer_ = nullptr;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
};

}  // namespace engine
