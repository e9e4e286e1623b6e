#pragma once
// The forever pulse that marks a chain's next tool on the desk, kept apart
// from the icon's other actions: a desk icon may be sliding between page
// columns when its step ends or it is taken up, and stopping every action
// there would leave it standing between columns until the next slide.
#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

class IconPulses {
public:
    // Runs `pulse` on the icon; an earlier pulse there runs on beside it.
    void start(engine::Node* icon, engine::Action* pulse);
    // Stops every pulse started on the icon, and nothing else of it.
    void stop(engine::Node* icon);

private:
    std::vector<std::pair<engine::Node*, engine::Ref<engine::Action>>> pulses_;
};
