// The hand-wash scene as it stands before the first touch: page 1 of the
// desk with every other tool beyond the screen's edge, the parked water,
// the ten nails with their hidden coats, and the dimmed previous arrow.
#include <gtest/gtest.h>

#include <algorithm>

#include "hand_wash_fixture.h"

using namespace engine;
using namespace hand_test;

namespace {

class HandBuildTest : public HandWashTest {};

TEST_F(HandBuildTest, DeskShowsPageOneAndEveryLaterToolWaitsOffScreen) {
    EXPECT_EQ(hand->careStep(), 1);
    EXPECT_EQ(hand->activeTool(), 0);
    EXPECT_EQ(hand->pager().index(), 0);
    struct Row {
        const char* tool;
        const Sprite* icon;
        Vec2 design;
        bool onScreen;
    };
    const Row rows[] = {
        {"shampoo", hand->shampoo().desk, {250, 120}, true},
        {"shower", hand->shower().desk, {500, 120}, true},
        // Only at build do these two stand off their waiting columns.
        {"towel", hand->towel().desk, {1018, 100}, false},
        {"nail cleaner", hand->cleaner().desk, {1318, 120}, false},
        {"cream", hand->cream().desk, {968, 120}, false},
        {"shiner", hand->shiner().desk, {1152, 120}, false},
        {"first polish", hand->firstPolishDesk(), {1318, 80}, false},
        {"applicator", hand->polish().desk, {1368, 80}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tool);
        EXPECT_EQ(r.icon->getPosition(), screenAt(r.design));
        EXPECT_EQ(r.icon->getWorldBoundingBox().minX() < 576, r.onScreen);
    }
    EXPECT_EQ(arrow(true)->getOpacity(), 255);
    EXPECT_EQ(arrow(false)->getOpacity(), 50);
    EXPECT_EQ(arrow(true)->getPosition(), screenAt({714, 80}));
    EXPECT_EQ(arrow(false)->getPosition(), screenAt({55, 80}));
    // Only the shampoo pulses; the next button pulses off screen.
    seconds(0.2);
    EXPECT_GT(hand->shampoo().desk->getScaleX(), kSx);
    EXPECT_FLOAT_EQ(hand->shower().desk->getScaleX(), kSx);
    EXPECT_EQ(hand->nextButton()->getPosition(), screenAt({1000, 800}));
    EXPECT_LT(hand->nextButton()->getScaleX(), kSx);
    // The water emits from a spot in screen units, not scaled by the ratio.
    EXPECT_EQ(hand->showerSpray()->getPosition(), Vec2(2000, 2000));
    EXPECT_FLOAT_EQ(hand->showerSpray()->getScaleX(), kSx);
    EXPECT_FLOAT_EQ(hand->showerSpray()->getScaleY(), kSx);
}

TEST_F(HandBuildTest, NailsWaitBareWithTheirCoatsHiddenAndTheLatherUnseen) {
    const Vec2 spot[11] = {{},         {108, 393}, {173, 328}, {226, 316}, {285, 343}, {359, 492},
                           {406, 498}, {490, 357}, {551, 332}, {603, 350}, {664, 418}};
    const auto& children = hand->hands()->getChildren();
    auto indexOf = [&](const Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(hand->nailDot(n)->getPosition(), screenAt(spot[n]));
        EXPECT_EQ(hand->nailDot(n)->getTag(), 1);
        EXPECT_FLOAT_EQ(hand->nailDot(n)->getScaleX(), 0.5f * kSx);
        for (const Sprite* coat : {hand->nailShiner(n), hand->nailPolish(n)}) {
            EXPECT_EQ(coat->getOpacity(), 0);
            EXPECT_EQ(coat->getParent(), hand->hands());
            EXPECT_EQ(coat->getPosition(), Vec2(319.5f, 368));
        }
        EXPECT_GT(indexOf(hand->nailShiner(n)), indexOf(hand->nailPolish(n))) << "shiner drawn above polish";
    }
    for (Hand h : {HandWashScene::kLeft, HandWashScene::kRight}) {
        EXPECT_FLOAT_EQ(hand->bubble(h)->getScaleX(), 0);
        EXPECT_EQ(hand->bubble(h)->getOpacity(), 0);
        EXPECT_FALSE(hand->shampooArrow(h)->isVisible());
        EXPECT_EQ(hand->creamLayer(h, 0)->getOpacity(), 0);
        EXPECT_TRUE(hand->dust(h)->isVisible());
    }
    EXPECT_FALSE(hand->bowl()->isVisible());
    EXPECT_FALSE(hand->milk()->isVisible());
    // The milk overlays wait a screen height above their places on the hands.
    EXPECT_EQ(hand->milkOverlay(1)->getPosition(), screenAt({200, 1618}));
    EXPECT_EQ(hand->clock().clock()->getPosition(), screenAt({1418, 400}));
}

}  // namespace
