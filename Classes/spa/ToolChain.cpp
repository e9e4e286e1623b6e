#include "spa/ToolChain.h"

#include <utility>

using namespace engine;

ToolChain* ToolChain::run(Node* layer, ToolChainSteps steps) {
    ToolChain* chain = createInitialised<ToolChain>();
    chain->layer_ = layer;
    chain->steps_ = std::move(steps);
    layer->addChild(chain);
    if (chain->steps_.pausesInput) layer->pauseListeners();
    if (chain->steps_.pause) chain->steps_.pause();
    chain->scheduleOnce(&ToolChain::actStep, chain->steps_.toAct);
    return chain;
}

int ToolChain::running(const Node* layer) {
    int n = 0;
    for (const Node* c : layer->getChildren()) n += dynamic_cast<const ToolChain*>(c) ? 1 : 0;
    return n;
}

void ToolChain::actStep(float) {
    if (steps_.act) steps_.act();
    scheduleOnce(&ToolChain::resumeStep, steps_.toResume);
}

void ToolChain::resumeStep(float) {
    if (steps_.pausesInput) layer_->resumeListeners();
    // Off the layer first: the resume step may start another chain, and a
    // count of running chains must not include this finished one.
    Ref<Node> hold(this);
    removeFromParent();
    if (steps_.resume) steps_.resume();
}
