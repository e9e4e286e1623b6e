#pragma once
// The hand-wash scene driven headless with the moves a player makes: a tool
// picked on its icon, moves that put its hit dot on a target, and each step
// of the chain played to its end. The hit dots and hand targets are small
// fixture images, so a dot meets exactly what it is put on; everything else
// is the 128 x 128 placeholder (96 x 128 points in the 576 x 1024 window).
#include <gtest/gtest.h>

#include "care/HandWashScene.h"
#include "support/GameTest.h"

namespace hand_test {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;
using Hand = HandWashScene::Hand;
constexpr Hand kLeft = HandWashScene::kLeft;
constexpr Hand kRight = HandWashScene::kRight;

constexpr float kSx = 0.75f;
inline Vec2 screenAt(Vec2 design) { return {design.x * kSx, design.y}; }

class HandWashTest : public testing_support::GameTest {
protected:
    HandWashScene* hand = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        for (const char* small : {"dottttttt.png", "dott_sprite.png"})
            testing_support::writeOpaquePng(tempDir() + "/" + small, 4, 4);
        director().runWithScene(HandWashScene::createScene());
        hand = layer<HandWashScene>();
        ASSERT_NE(hand, nullptr);
        seconds(0.5);  // the menu fold-in
    }

    // A new scene in place of the running one, for tests that play several cases.
    void freshScene() {
        director().runWithScene(HandWashScene::createScene());
        settle();
        hand = layer<HandWashScene>();
        ASSERT_NE(hand, nullptr);
    }

    void pick(const Sprite* s) {
        SCOPED_TRACE(s->getFileName());
        touchOnScreen(s);
    }
    void to(Vec2 p) { move(p.x, p.y); }
    int praises() const { return trace.count("sound play Vocal_S_") + trace.count("sound play Realy_Nice.mp3"); }
    void lift(Vec2 p = {560, 600}) { up(p.x, p.y); }
    // The finger point that puts a hit dot held at a design offset from the
    // finger on `target`.
    static Vec2 fingerFor(Vec2 target, Vec2 designOffset) {
        return target - Vec2(designOffset.x * kSx, designOffset.y);
    }

    Sprite* arrow(bool next) const {
        return hand->pager().arrow(next ? ColumnPager::Arrow::kNext : ColumnPager::Arrow::kPrevious);
    }
    void tapArrow(bool next) {
        tapNode(arrow(next));
        seconds(1.6);  // the slide
    }
    // Pages from 1.
    void goToPage(int page) {
        while (hand->pager().index() + 1 < page) tapArrow(true);
        while (hand->pager().index() + 1 > page) tapArrow(false);
    }

    // Steps of the chain, each played to its end.
    void setShampoo(Hand h) {
        pick(hand->shampoo().desk);
        to(fingerFor(centreOf(hand->handTarget(h)), {-50, 130}));
        lift();
        seconds(0.6);  // tilted onto the hand; the hint hand comes
    }
    void squeeze(const CareTool& tool) {
        tapNode(tool.held);
        seconds(1.1);  // back on the desk
    }
    void shampooHands() {
        for (Hand h : {HandWashScene::kLeft, HandWashScene::kRight}) {
            setShampoo(h);
            squeeze(hand->shampoo());
        }
        seconds(1.0);  // the lather grows in
    }
    void rinse(Hand h, int moves = 85) {
        pick(hand->shower().desk);
        stroke(fingerFor(centreOf(hand->bubble(h)), {-45, 150}), moves);
        lift();
    }
    void washHands() {
        shampooHands();
        rinse(HandWashScene::kLeft);
        rinse(HandWashScene::kRight);
    }
    void setBowl() {
        pick(hand->bowl());
        to(centreOf(hand->bowlTarget()));
        lift(centreOf(hand->bowlTarget()));
    }
    void soak() {
        setBowl();
        seconds(8.1);  // in, the clock, out, the milk away, the hands back
    }
    void wipeMilk() {
        goToPage(2);
        pick(hand->towel().desk);
        for (int k = 1; k <= 4; ++k) to(centreOf(hand->milkOverlay(k)));
        lift();
    }
    void cleanNails() {
        pick(hand->cleaner().desk);
        for (int j = 1; j <= 6; ++j) to(centreOf(hand->dirtyNail(j)));
        lift();
    }
    void setCream(Hand h) {
        pick(hand->cream().desk);
        to(fingerFor(centreOf(hand->creamLayer(h, 0)), {-65, 150}));
        lift();
        seconds(0.6);
    }
    void creamHands() {
        goToPage(3);
        for (Hand h : {HandWashScene::kLeft, HandWashScene::kRight}) {
            setCream(h);
            squeeze(hand->cream());
        }
    }
    void rub(Hand h, int moves = 3) {
        pick(hand->creamLayer(h, 0));
        stroke(centreOf(hand->creamLayer(h, 0)), moves);
        lift();
    }
    void rubIn() {
        rub(HandWashScene::kLeft);
        rub(HandWashScene::kRight);
        seconds(3.1);
    }
    // One move over each nail's dot in turn, from n = first.
    void coatNails(const Sprite* desk, float probeY, int first = 1, int last = 10, bool keepHolding = false) {
        pick(desk);
        for (int n = first; n <= last; ++n) to(fingerFor(hand->nailDot(n)->getPosition(), {0, probeY}));
        if (!keepHolding) lift();
    }
    void playToManicure() {
        washHands();
        soak();
        wipeMilk();
        cleanNails();
        creamHands();
        rubIn();
    }
    void playAll() {
        playToManicure();
        coatNails(hand->shiner().desk, 150);
        coatNails(hand->polish().desk, 100);
        seconds(1.1);
    }
    // The whole level recorded for the executable, up to the next button.
    std::string levelPlay() {
        return recordedPlay([this] { playAll(); }, 1.0, [this] { return hand->nextButton(); });
    }
};

}  // namespace hand_test
