/*
 * Drives the game one frame at a time and owns the current scene, the one replacing it and the
 * queued input. Touches and keys wait in a queue until tick() hands them out, then actions, timers
 * and the fade advance by the same dt before drawing. A scene change sets incoming_ and leaves
 * running_ in place until advanceTransition() swaps them, so a set incoming_ is what marks a fade.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/KeyValueStore.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

void Director::setWindowSize(int widthPx, int heightPx) {
    windowW_ = std::max(1, widthPx);
    windowH_ = std::max(1, heightPx);
}

Size Director::visibleSize() const {
    // The 1e-9 keeps rounding noise on a whole width from adding a unit: 1080 x 1920 gives 576,
    // while 750 x 1334 gives 575.7 and rounds up to 576.
    double w = std::ceil(double(windowW_) * kDesignHeight / windowH_ - 1e-9);
    return {float(w), kDesignHeight};
}

Size Director::designSizeOf(int widthPx, int heightPx) {
    return {float(double(widthPx) * kDesignHeight / std::max(1, heightPx)), kDesignHeight};
}

SceneFit Director::fitOf(const Scene& scene) const {
    return SceneFit::of(scene.builtWidthPx(), scene.builtHeightPx(), windowW_, windowH_);
}

static void traceScene(Scene* scene) {
    // The screen's class is that of the scene's first child (its layer).
    const char* name = scene->className();
    if (!scene->getChildren().empty()) name = scene->getChildren().front()->className();
    trace("scene %s", name);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene, 0);
        return;
    }
    running_ = scene;
    events_.clearClaims();
    scene->onEnter();
    traceScene(scene);
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    if (incoming_) {
        logTagged("director", "scene change ignored: a transition is running");
        return;
    }
    running_->onExit();
    events_.clearClaims();
    // Set before onEnter(), so a scene change requested from inside it is ignored like one made
    // during a fade.
    incoming_ = scene;
    fadeDuration_ = std::max(0.0f, fadeSeconds);
    fadeElapsed_ = 0;
    fadeFrames_ = 0;
    scene->onEnter();
    traceScene(scene);
    // Without a fade the swap happens here, before the call returns, and running_ drops the old
    // scene.
    if (fadeDuration_ == 0) advanceTransition(0);
}

float Director::fadeAlpha() const {
    if (!incoming_ || fadeDuration_ <= 0) return 0;
    float half = fadeDuration_ / 2;
    // Rises to 1 at the midpoint, then falls: in a 1 s fade both 0.25 s and 0.75 s give 0.5.
    float t = fadeElapsed_ < half ? fadeElapsed_ / half : 1 - (fadeElapsed_ - half) / half;
    return std::clamp(t, 0.0f, 1.0f);
}

Scene* Director::sceneToDraw() const {
    if (incoming_ && fadeElapsed_ >= fadeDuration_ / 2) return incoming_.get();
    return running_.get();
}

Scene* Director::sceneToPrepare() const {
    if (incoming_ && fadeFrames_ > 1 && fadeElapsed_ < fadeDuration_ / 2) return incoming_.get();
    return nullptr;
}

void Director::advanceTransition(float dt) {
    if (!incoming_) return;
    fadeElapsed_ += dt;
    ++fadeFrames_;
    // The slack ends the fade on the frame that reaches its duration even if the summed steps fall
    // just short.
    if (fadeElapsed_ + 1e-6f < fadeDuration_) return;
    running_ = incoming_;
    incoming_.reset();
    fadeDuration_ = fadeElapsed_ = 0;
}

void Director::startAnimation() {
    if (!animating_) restarted_ = true;
    animating_ = true;
}

void Director::queueTouch(EventDispatcher::Phase phase, int finger, Vec2 designPoint) {
    if (animating_) input_.push_back({false, phase, finger, designPoint, 0});
}

void Director::queueKeyReleased(int keyCode) {
    if (animating_) input_.push_back({true, {}, 0, {}, keyCode});
}

void Director::dispatchInput() {
    while (!input_.empty()) {
        // Copied and popped before dispatch, since a handler may change the queue, for instance
        // through reset().
        InputEvent e = input_.front();
        input_.pop_front();
        if (incoming_) {
            events_.clearClaims();  // nothing reaches either scene during a fade
            continue;
        }
        // This reference keeps the scene alive through the dispatch if a handler replaces it
        // without a fade.
        Ref<Scene> scene = running_;
        if (e.key)
            events_.dispatchKeyReleased(scene.get(), e.keyCode);
        else
            events_.dispatchTouch(scene.get(), e.phase, e.finger, e.point);
    }
}

void Director::tick(float dt) {
    // Saving goes on while the game is in the background.
    KeyValueStore::instance().poll(dt);
    if (!animating_) return;
    if (restarted_) {
        dt = 0;
        restarted_ = false;
    }
    ++frames_;
    time_ += dt;
    scheduler_.beginFrame();
    // Comes before input, so an action started by a touch carries this frame's number and first
    // steps in the next frame.
    actions_.beginFrame();
    dispatchInput();
    {
        // Held for the steps: the scene fading out animates on.
        Ref<Scene> leaving = incoming_ ? running_ : Ref<Scene>();
        actions_.tick(dt, leaving.get());
        scheduler_.tick(dt, leaving.get());
    }
    advanceTransition(dt);
    if (renderer_) renderer_->renderFrame(*this);
    ReleasePool::instance().drain();
}

void Director::reset() {
    input_.clear();
    events_.clearClaims();
    if (running_) running_->onExit();
    if (incoming_) incoming_->onExit();
    running_.reset();
    incoming_.reset();
    ReleasePool::instance().drain();
    actions_.clear();
    scheduler_.clear();
    fadeDuration_ = fadeElapsed_ = 0;
    animating_ = true;
    restarted_ = false;
}

}  // namespace engine
