#pragma once
// Fixture for game-scene tests: a fresh store in the test's directory, the
// recording audio backend, the host stand-in's call log cleared, a fixed
// random seed and the shared globals at their process-start values.
#include <string>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/Trace.h"
#include "engine/scene/Sprite.h"
#include "support/TestSupport.h"

namespace testing_support {

class GameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the launch as the platform would (native entry, launch finished).
    void launch();
    // The running scene's layer (its first child) as T, or null.
    template <class T>
    T* layer() const {
        engine::Scene* s = engine::Director::instance().runningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }
    // Runs frames until no transition is left (at most 2 s).
    void settle();
    engine::RecordingAudio& audio() const;
    int hostCalls(const std::string& method) const;
    std::string storePath() const;
    // Closes and reopens the store, as a relaunch of the process would.
    void reopenStore();

    // The first sprite below `root` (depth first) showing this image.
    static engine::Sprite* findSprite(engine::Node* root, const std::string& image);
    // The centre of a node's box in scene coordinates.
    static engine::Vec2 centreOf(const engine::Node* node);
    // Taps the centre of a node.
    void tapNode(const engine::Node* node);
    // n moves around p, one point apart, so each is a real move.
    void stroke(engine::Vec2 p, int n) {
        for (int i = 0; i < n; ++i) move(p.x + float(i % 2), p.y);
    }
    // Touches the middle of the part of a node's box that is inside the
    // window, as a finger on the glass would, and keeps the finger down.
    void touchOnScreen(const engine::Node* node);
    // The id of the latest play of the effect, from the trace; 0 when none.
    unsigned lastEffectId(const std::string& file) const;

    // Where a node gliding along one axis from `from` to `to` (an eased
    // move may back off first and overshoot) stands at a given coordinate.
    enum class Leg { BeforeStart, AtStart, OnTheWay, PastEnd, AtEnd };
    static Leg legOf(float at, float from, float to);

    // A play recorded as headless-script lines, as an end-to-end test
    // replays it in the executable: the moves `play` makes, `settle` seconds
    // for the next button to slide in, a tap on it, then the 1 s fade.
    template <class Play, class Next>
    std::string recordedPlay(Play play, double settle, Next nextButton) {
        startRecording();
        play();
        seconds(settle);
        tapNode(nextButton());
        seconds(1.0);
        return recordedScript();
    }

    engine::TraceCapture trace;
};

}  // namespace testing_support
