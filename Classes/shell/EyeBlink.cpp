/*
 * Runs a blink as two one-shot steps that schedule each other, so a change to either must keep its
 * last line or the blinking stops.
 */
#include "shell/EyeBlink.h"

#include <utility>

using namespace engine;

EyeBlink* EyeBlink::start(Node* layer, BlinkTimes times, std::function<void()> close, std::function<void()> open) {
    EyeBlink* blink = createInitialised<EyeBlink>();
    // Times and callbacks are stored before the first step is scheduled, because the steps read
    // them.
    blink->times_ = times;
    blink->close_ = std::move(close);
    blink->open_ = std::move(open);
    layer->addChild(blink);
    blink->scheduleOnce(&EyeBlink::closeEyes, times.firstClose);
    return blink;
}

void EyeBlink::closeEyes(float) {
    closedNow_ = true;
    if (close_) close_();
    scheduleOnce(&EyeBlink::openEyes, times_.closed);
}

void EyeBlink::openEyes(float) {
    closedNow_ = false;
    if (open_) open_();
    scheduleOnce(&EyeBlink::closeEyes, times_.open);
}

// The callbacks keep plain pointers, so both nodes must outlive the blink.
EyeBlink* blinkSwapping(Node* layer, BlinkTimes times, Node* openEyes, Node* closedEyes) {
    return EyeBlink::start(
        layer, times,
        [openEyes, closedEyes] {
            openEyes->setVisible(false);
            closedEyes->setVisible(true);
        },
        [openEyes, closedEyes] {
            openEyes->setVisible(true);
            closedEyes->setVisible(false);
        });
}
