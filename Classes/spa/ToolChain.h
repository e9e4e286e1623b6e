#pragma once
// A timed tool chain: a tool that touches its target hands over to three
// steps that play the treatment on their own. The pause step runs at once,
// the act step `toAct` seconds later, the resume step `toResume` seconds
// after the act step.
//
// Each run is its own small node on the layer, with its own timers, so
// several chains of one kind (one per target) run side by side without
// sharing a timer. A chain that holds the scene still pauses the layer's own
// touch and key listeners from its pause step to its resume step; the
// settings menu listens for itself and keeps answering. The chain node
// leaves the layer after its resume step; a chain still running when the
// scene is replaced dies unfinished with it.
#include <functional>

#include "engine/scene/Node.h"

struct ToolChainSteps {
    std::function<void()> pause;
    float toAct = 0;
    std::function<void()> act;
    float toResume = 0;
    std::function<void()> resume;
    // Pause the layer's own listeners before the pause step and resume them
    // before the resume step.
    bool pausesInput = false;
};

class ToolChain : public engine::Node {
public:
    // Starts a chain on the layer: runs the pause step now and arms the rest.
    static ToolChain* run(engine::Node* layer, ToolChainSteps steps);
    const char* className() const override { return "ToolChain"; }

    // The chains of the layer that have not yet run their resume step.
    static int running(const engine::Node* layer);

private:
    void actStep(float);
    void resumeStep(float);

    engine::Node* layer_ = nullptr;
    ToolChainSteps steps_;
};
