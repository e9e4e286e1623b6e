/*
 * Moves ready-made sprites between open, closed and parked places, all given in design units.
 * buildPanel must run first because it stores the layer, ratio and style that the other steps use;
 * buildThumbnails then fills the table that parking and hit-testing read without a null check. The
 * stored page counts from 0 while showPage counts from 1, so the arrow steps pass page_ + 1.
 */
#include "makeup/ThumbPanel.h"

#include "shell/Sounds.h"

using namespace engine;

namespace {
constexpr Vec2 kParked{500000, 500000};
constexpr float kClosedX = 1200;
// Where the build leaves the closed panel and its arrows.
constexpr Vec2 kPanelBuilt{kClosedX, 531.883484f};
constexpr Vec2 kUpBuilt{kClosedX, 808};
constexpr Vec2 kDownBuilt{kClosedX, 255};
constexpr int kDim = 100;
constexpr int kBright = 255;
}  // namespace

void ThumbPanel::place(Sprite* sprite, Vec2 design) const {
    sprite->setPosition(design.x * ratio_.x, design.y * ratio_.y);
}

void ThumbPanel::buildPanel(Node* layer, Vec2 ratio, const ThumbPanelStyle& style) {
    layer_ = layer;
    ratio_ = ratio;
    style_ = style;
    auto add = [&](const char* image, Vec2 at, int z) {
        Sprite* s = Sprite::create(image);
        place(s, at);
        s->setScale(ratio.x, ratio.y);
        layer->addChild(s, z);
        return s;
    };
    panel_ = add("dressup_side_pnl.png", kPanelBuilt, 9);
    up_ = add("Up_Arrow.png", kUpBuilt, 10);
    up_->setOpacity(kDim);
    down_ = add("Down_Arrow.png", kDownBuilt, 10);
}

void ThumbPanel::buildThumbnails() {
    // The item number is the outer loop, so item 1 of each category is added to the layer before
    // any item 2.
    for (int i = 1; i <= kItems; ++i)
        for (int c : style_.order) {
            Sprite* s = Sprite::create(style_.families[std::size_t(c)] + std::to_string(i) + ".png");
            place(s, kParked);
            s->setScale(ratio_.x, ratio_.y);
            layer_->addChild(s, 10);
            thumbs_[std::size_t(c)][std::size_t(i)] = s;
        }
}

Sprite* ThumbPanel::thumbnail(int category, int item) const {
    // Row 0 to 9 and item 1 to 15 are the usable range; a category left out of the style's order
    // still holds the null the table started with.
    if (category < 0 || category > 9 || item < 1 || item > kItems) return nullptr;
    return thumbs_[std::size_t(category)][std::size_t(item)];
}

void ThumbPanel::slideIn() {
    page_ = 0;
    playEffect("Slide.mp3");
    place(panel_, style_.panelOpen);
    place(up_, style_.upOpen);
    place(down_, style_.downOpen);
    up_->setOpacity(kDim);
    down_->setOpacity(kBright);
}

void ThumbPanel::slideOut() {
    page_ = 0;
    playEffect("Slide.mp3");
    // Only x is the closed value; y comes from the style, so a closed panel can rest at another
    // height than the one it was built at.
    place(panel_, {kClosedX, style_.panelOpen.y});
    place(up_, {kClosedX, style_.upOpen.y});
    place(down_, {kClosedX, style_.downOpen.y});
}

void ThumbPanel::parkThumbnails() {
    for (int c : style_.order)
        for (int i = 1; i <= kItems; ++i) place(thumbs_[std::size_t(c)][std::size_t(i)], kParked);
}

void ThumbPanel::showPage(int p) {
    playEffect("Click_3.mp3");
    // Parking comes before the range check, so a page outside 1 to 5 leaves the panel empty.
    parkThumbnails();
    if (p < 1 || p > kPages) return;
    // Page 2 puts items 4, 5 and 6 into slots 0, 1 and 2.
    for (int slot = 0; slot < 3; ++slot)
        if (Sprite* s = thumbnail(openCategory_, 3 * p - 2 + slot)) place(s, kSlots[std::size_t(slot)]);
}

void ThumbPanel::pageDown() {
    if (page_ >= kPages - 1) return;
    ++page_;
    if (page_ == 1) up_->setOpacity(kBright);
    // The step from page_ 3 to 4 reaches the end: the down arrow dims and showPage(5) lists items
    // 13 to 15.
    if (page_ == kPages - 1) down_->setOpacity(kDim);
    showPage(page_ + 1);
}

void ThumbPanel::pageUp() {
    if (page_ <= 0) return;
    --page_;
    if (page_ == 0) up_->setOpacity(kDim);
    // Arriving at page_ 3 from 4 leaves the last page, so the down arrow lights up again.
    if (page_ == kPages - 2) down_->setOpacity(kBright);
    showPage(page_ + 1);
}

void ThumbPanel::pickThumbnails(Vec2 point, const std::function<void(int, int)>& pick) const {
    for (int i = 1; i <= kItems; ++i)
        for (int c : style_.order)
            if (thumbs_[std::size_t(c)][std::size_t(i)]->getBoundingBox().containsPoint(point)) {
                pick(c, i);
                // This leaves the category loop only; the next item number is still tested, so one
                // point can pick several items.
                break;
            }
}
