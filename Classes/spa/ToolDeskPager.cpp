/*
 * Keeps track of which desk page is shown and moves its sprites. A page change starts with
 * arrowAt, goes on with step, which stores the direction, and then uses that direction in slide
 * and enter. The arrows' opacity is the only limit on the slide count, so step relies on being
 * given a direction that arrowAt returned.
 */
#include "spa/ToolDeskPager.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {
constexpr int kDimmed = 100;
constexpr int kLit = 255;

Sprite* makeArrow(Node* layer, const char* image, Vec2 anchor, Vec2 place, Vec2 ratio) {
    Sprite* s = Sprite::create(image);
    s->setAnchorPoint(anchor);
    s->setPosition({place.x * ratio.x, place.y * ratio.y});
    s->setScale(ratio.x, ratio.y);
    layer->addChild(s, 11);
    return s;
}
}  // namespace

void ToolDeskPager::buildArrows(Node* layer, Vec2 ratio) {
    next_ = makeArrow(layer, "Next_Arrow.png", {1, 0.5f}, {768, 80}, ratio);
    prev_ = makeArrow(layer, "Prev_Arrow.png", {0, 0.5f}, {0, 80}, ratio);
    next_->setOpacity(kLit);
    prev_->setOpacity(kDimmed);
}

ToolDeskPager::Direction ToolDeskPager::arrowAt(Vec2 point) const {
    for (Direction d : {kForward, kBack}) {
        Sprite* a = arrow(d);
        if (a->getOpacity() == kLit && a->getBoundingBox().containsPoint(point)) return d;
    }
    return kNone;
}

// Going forward from count 0 and back from count 1 both return change 1, as both cross between
// pages 1 and 2.
int ToolDeskPager::step(Direction d) {
    direction_ = d;
    const int last = pageCount() - 1;
    if (d == kForward) {
        ++count_;
        if (count_ == 1) prev_->setOpacity(kLit);
        if (count_ == last) next_->setOpacity(kDimmed);
        return count_;
    }
    --count_;
    if (count_ == 0) prev_->setOpacity(kDimmed);
    if (count_ == last - 1) next_->setOpacity(kLit);
    return count_ + 1;
}

// Change 2 leads to page 3 going forward and to page 2 going back.
void ToolDeskPager::enter(int change) { current_ = direction_ == kForward ? change + 1 : change; }

std::vector<Sprite*> ToolDeskPager::changeSprites(int change) const {
    std::vector<Sprite*> out;
    for (int n : {change, change + 1})
        if (n >= 1 && n <= pageCount()) out.insert(out.end(), page(n).begin(), page(n).end());
    return out;
}

void ToolDeskPager::slide(Sprite* sprite, float pageWidth) const {
    if (direction_ != kForward && direction_ != kBack) return;
    // The goal is taken from the present position, so a slide begun during another would end off
    // its place.
    Vec2 p = sprite->getPosition();
    p.x += direction_ == kForward ? -pageWidth : pageWidth;
    sprite->runAction(EaseBackOut::create(MoveTo::create(1.0f, p)));
}
