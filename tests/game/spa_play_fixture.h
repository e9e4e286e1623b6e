#pragma once
// A spa play scene S driven headless with the moves a player makes: pages
// by arrow taps, tools picked from the desk, and finger points that put a
// tool's hit area (its probe, or its held sprite) where a test wants it.
// S provides toolDesk(k), heldTool(k), pager() and currentPage().
#include <gtest/gtest.h>

#include <string>

#include "spa/ToolDeskPager.h"
#include "support/GameTest.h"

namespace spa_play_test {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

template <class S>
class SpaPlayTest : public testing_support::GameTest {
protected:
    S* scene = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        director().runWithScene(S::createScene());
        scene = layer<S>();
        ASSERT_NE(scene, nullptr);
        seconds(0.5);  // the menu fold-in
    }

    float sx() const { return scene->screenRatio().x; }
    float sy() const { return scene->screenRatio().y; }
    Vec2 design(float x, float y) const { return {x * sx(), y * sy()}; }
    int sounds(const std::string& file) const { return trace.count("sound play " + file); }

    void tapArrow(bool next) {
        tapNode(scene->pager().arrow(next ? ToolDeskPager::kForward : ToolDeskPager::kBack));
        seconds(1.1);  // the slide and its input pause
    }
    void goToPage(int page) {
        while (scene->currentPage() < page) tapArrow(true);
        while (scene->currentPage() > page) tapArrow(false);
    }

    // Touches tool k's desk icon and keeps the finger down.
    void pickTool(int k) { press(centreOf(scene->toolDesk(k))); }
    void press(Vec2 p) { down(p.x, p.y); }
    void moveTo(Vec2 p) { move(p.x, p.y); }
    // n moves around p, one point apart, so each is a real move.
    void stroke(Vec2 p, int n) {
        for (int i = 0; i < n; ++i) move(p.x + float(i % 2), p.y);
    }
    void lift(Vec2 p = {560, 900}) { up(p.x, p.y); }

    // The finger point that centres a probe held at `designOffset` on the point.
    Vec2 fingerFor(Vec2 probeCentre, Vec2 designOffset) const {
        return probeCentre - Vec2(designOffset.x * sx(), designOffset.y * sy());
    }
    // The finger point that centres tool k's held sprite on the point.
    Vec2 heldOn(int tool, Vec2 centre) const {
        const Sprite* h = scene->heldTool(tool);
        Vec2 a = h->getAnchorPoint();
        float w = h->getContentSize().width * h->getScaleX(), t = h->getContentSize().height * h->getScaleY();
        return centre + Vec2((a.x - 0.5f) * w, (a.y - 0.5f) * t);
    }
};

}  // namespace spa_play_test
