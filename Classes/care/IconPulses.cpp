/*
 * Pairs each icon with the pulse actions started on it, so that stopping them leaves a slide or
 * any other action on the icon running.
 */
#include "care/IconPulses.h"

#include <algorithm>

using namespace engine;

void IconPulses::start(Node* icon, Action* pulse) {
    // The Ref keeps the action alive, so stop can still name it later.
    pulses_.emplace_back(icon, Ref<Action>(pulse));
    icon->runAction(pulse);
}

void IconPulses::stop(Node* icon) {
    for (auto& [node, pulse] : pulses_)
        if (node == icon) icon->stopAction(pulse.get());
    pulses_.erase(std::remove_if(pulses_.begin(), pulses_.end(), [icon](const auto& p) { return p.first == icon; }),
                  pulses_.end());
}
