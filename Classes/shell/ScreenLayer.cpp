/*
 * Maps the 768 by 1024 design space onto the visible screen and places sprites through that
 * mapping.
 */
#include "shell/ScreenLayer.h"

#include "engine/Director.h"

using namespace engine;

// Until this runs both ratios are 1. A visible size of 1536 by 2048 gives 2 and 2, so at(384, 20)
// returns (768, 40).
void ScreenLayer::readScreen() {
    VisibleSize = Director::instance().visibleSize();
    sx_ = VisibleSize.width / 768;
    sy_ = VisibleSize.height / 1024;
}

Sprite* ScreenLayer::addSprite(const std::string& file, Vec2 design, int z, Vec2 anchor) {
    Sprite* s = Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(at(design));
    s->setScale(sx_, sy_);
    addChild(s, z);
    return s;
}

std::string numberedName(const std::string& prefix, int n, const std::string& suffix) {
    return prefix + std::to_string(n) + suffix;
}
