/*
 * Keeps the page index, the arrow brightness and the list of desk icons that slide. `configure`
 * comes before `buildArrows`, which uses the ratio and the arrow z. A tap goes through `arrowAt`
 * and `turn`; the caller then starts `slidePages`, adding 1 to the index because icon pages count
 * from 1.
 */
#include "care/ColumnPager.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {
constexpr float kPageWidth = 768;
constexpr int kDimmed = 100;
constexpr int kLit = 255;
constexpr int kPreviousAtBuild = 50;
}  // namespace

Vec2 deskColumn(Vec2 place, int iconPage, int shownPage) {
    // The distance is one width however many pages lie between: an icon at x 130 on page 3 waits
    // at 898 for page 1 as well as for page 2.
    if (iconPage > shownPage) return {place.x + kPageWidth, place.y};
    if (iconPage < shownPage) return {place.x - kPageWidth, place.y};
    return place;
}

void ColumnPager::configure(const ColumnPagerStyle& style, Vec2 ratio) {
    style_ = style;
    ratio_ = ratio;
}

void ColumnPager::buildArrows(Node* layer) {
    auto make = [&](const char* image, Vec2 place, int opacity) {
        Sprite* s = Sprite::create(image);
        s->setPosition({place.x * ratio_.x, place.y * ratio_.y});
        s->setScale(ratio_.x, ratio_.y);
        s->setOpacity(opacity);
        layer->addChild(s, style_.arrowZ);
        return s;
    };
    next_ = make("Next_Arrow.png", {714, 80}, kLit);
    prev_ = make("Prev_Arrow.png", {55, 80}, kPreviousAtBuild);
}

void ColumnPager::addIcon(Sprite* icon, int page, Vec2 place) { icons_.push_back({icon, page, place}); }

std::optional<ColumnPager::Arrow> ColumnPager::arrowAt(Vec2 point) const {
    if (next_ && next_->getBoundingBox().containsPoint(point)) return Arrow::kNext;
    if (prev_ && prev_->getBoundingBox().containsPoint(point)) return Arrow::kPrevious;
    return std::nullopt;
}

ColumnPager::Turn ColumnPager::turn(Arrow a) {
    Turn t;
    // With 3 pages and index_ 2, next asks for 3, which is out of range, so the index and both
    // opacities stay as they are.
    t.asked = index_ + (a == Arrow::kNext ? 1 : -1);
    t.turned = t.asked >= 0 && t.asked < style_.pageCount;
    if (!t.turned) return t;
    index_ = t.asked;
    if (prev_) prev_->setOpacity(index_ == 0 ? kDimmed : kLit);
    if (next_) next_->setOpacity(index_ == style_.pageCount - 1 ? kDimmed : kLit);
    return t;
}

void ColumnPager::slidePages(int from, int to) const {
    for (const Icon& icon : icons_) {
        if (icon.page != from && icon.page != to) continue;
        Vec2 c = deskColumn(icon.place, icon.page, to);
        FiniteAction* move = MoveTo::create(style_.slideSeconds, {c.x * ratio_.x, c.y * ratio_.y});
        icon.sprite->runAction(style_.easeBackOut ? static_cast<FiniteAction*>(EaseBackOut::create(move)) : move);
    }
}
