#include "spa/PimplePop.h"

engine::Animate* pimplePopAnimation(float secondsPerFrame) {
    return engine::Animate::create(
        engine::Animation::createNumbered("Spa_Pimple_%d.png", 1, 5, secondsPerFrame, 1, false));
}
