#pragma once
// The foot-spa scene driven headless with the moves a player makes: a tool
// picked on its icon, strokes at finger points that put its hit area on a
// target, and each step of the chain played to its end. Every image is the
// 128 x 128 placeholder (96 x 128 points in the 576 x 1024 window).
#include <gtest/gtest.h>

#include <vector>

#include "care/Foot_Spa.h"
#include "support/GameTest.h"

namespace foot_test {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

class FootSpaTest : public testing_support::GameTest {
protected:
    Foot_Spa* foot = nullptr;
    static constexpr float kSx = 0.75f;

    void SetUp() override {
        GameTest::SetUp();
        director().runWithScene(Foot_Spa::createScene());
        foot = layer<Foot_Spa>();
        ASSERT_NE(foot, nullptr);
        seconds(0.5);  // the menu fold-in
    }

    static Vec2 design(float x, float y) { return {x * kSx, y}; }
    void pick(const Sprite* s) {
        SCOPED_TRACE(s->getFileName());
        touchOnScreen(s);
    }
    void lift(Vec2 p = {560, 600}) { up(p.x, p.y); }
    // The finger point that puts the centre of a hit area, held at a design
    // offset from the finger and standing `fromAnchor` off its own anchor,
    // on `target`.
    static Vec2 fingerFor(Vec2 target, Vec2 designOffset, Vec2 fromAnchor = {}) {
        return target - Vec2(designOffset.x * kSx, designOffset.y) - fromAnchor;
    }
    // The centre of a hit area of the given size that meets the target and
    // none of `avoid`.
    static Vec2 soloSpot(const Sprite* target, const std::vector<const Sprite*>& avoid, engine::Size area) {
        Rect t = target->getBoundingBox();
        for (float y = t.minY() - area.height / 2 + 1; y < t.maxY() + area.height / 2; y += 2)
            for (float x = t.minX() - area.width / 2 + 1; x < t.maxX() + area.width / 2; x += 2) {
                Rect r{x - area.width / 2, y - area.height / 2, area.width, area.height};
                bool clear = r.intersectsRect(t);
                for (const Sprite* a : avoid) clear = clear && !a->getBoundingBox().intersectsRect(r);
                if (clear) return {x, y};
            }
        ADD_FAILURE() << "no spot meets the target alone";
        return {};
    }
    static constexpr engine::Size kArea{96, 128};
    // Particle systems of the scene standing at a layer point.
    int particlesAt(Vec2 p) const {
        int n = 0;
        for (const engine::Node* c : foot->getChildren())
            n += dynamic_cast<const engine::ParticleSystem*>(c) && c->getPosition() == p ? 1 : 0;
        return n;
    }
    // The hint arrow shown at a layer point, somewhere in its jump (moved
    // mid-jump, it lands up to one jump height lower).
    void expectArrowAt(Vec2 p) const {
        EXPECT_TRUE(foot->hintArrow()->isVisible());
        EXPECT_FLOAT_EQ(foot->hintArrow()->getPositionX(), p.x);
        EXPECT_GE(foot->hintArrow()->getPositionY(), p.y - 15.01f);
        EXPECT_LE(foot->hintArrow()->getPositionY(), p.y + 15.01f);
    }

    // Steps of the chain, each played to its end.
    void soapFoot(int k, int moves = 255) {
        pick(foot->soapDesk());
        // The soap's hit dot hangs up from the finger (anchor (0.5, 0)).
        stroke(fingerFor(centreOf(foot->foam(k)), {0, 0}, {0, 64}), moves);
        lift();
    }
    void showerFoot(int k, int moves = 86) {
        pick(foot->showerDesk());
        stroke(fingerFor(centreOf(foot->foam(k)), {-45, 150}), moves);
        lift();
    }
    void washFeet() {
        soapFoot(1);
        soapFoot(2);
        showerFoot(1);
        showerFoot(2);
    }
    // One move whose probe meets all four nails cuts them all.
    Vec2 allNailsFinger() const { return fingerFor(design(520, 350), {0, 140}); }
    void cutNails() {
        pick(foot->cutterDesk());
        stroke(allNailsFinger(), 1);
        lift();
        seconds(2.0);
    }
    void scrubNail(int k, int moves = 84) {
        pick(foot->scrubBrush());
        stroke(centreOf(foot->dirtyNail(k)), moves);
        lift();
    }
    void scrubNails() {
        for (int k = 1; k <= 6; ++k) scrubNail(k);
        seconds(2.3);  // the feet leave and the hot-water jug comes
    }
    // Drags a jug (or the basket) from its box onto a target box.
    void pour(const Sprite* tool, const Sprite* target) {
        pick(tool);
        Vec2 t = centreOf(target);
        move(t.x, t.y);
        lift(t);
    }
    void fishBath() {
        pour(foot->hotJug(1), foot->tubTarget());
        seconds(15.1);
    }
    void flowerBath() {
        pour(foot->flowerJug(1), foot->tubTarget());
        seconds(1.6);
        pour(foot->flowerBasket(), foot->basketTarget());
        seconds(15.6);  // the rest, the feet away and back with the drops
    }
    // The towel between two drops dries both.
    Vec2 dropsMiddle(int a, int b) const { return (centreOf(foot->towelDrop(a)) + centreOf(foot->towelDrop(b))) * 0.5f; }
    void dryFeet() {
        pick(foot->towelDesk());
        stroke(dropsMiddle(1, 2), 84);
        stroke(dropsMiddle(3, 4), 84);
        lift();
        frames(1);
    }
    // One move over each toe's dot in turn.
    void coatToes(const Sprite* desk, float probeY) {
        pick(desk);
        for (int k = 1; k <= 10; ++k) {
            Vec2 f = fingerFor(foot->toeDot(k)->getPosition(), {0, probeY});
            move(f.x, f.y);
        }
        lift();
    }
    void finishLevel() {
        dryFeet();
        coatToes(foot->shinerDesk(), 150);
        coatToes(foot->polishDesk(), 100);
        seconds(1.1);
    }
    void playAll() {
        washFeet();
        cutNails();
        scrubNails();
        fishBath();
        flowerBath();
        finishLevel();
    }
    // The whole level recorded for the executable, up to the next button.
    std::string levelPlay() {
        return recordedPlay([this] { playAll(); }, 1.0, [this] { return foot->nextButton(); });
    }
};

}  // namespace foot_test
