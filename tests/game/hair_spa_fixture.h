#pragma once
// The hair-spa scene driven headless with the moves a player makes. Small
// fixture images for the hand, the probes and the bubbles make every move
// touch exactly one bubble spot; everything else is a 128 x 128 placeholder
// (96 x 128 on the 576 x 1024 test screen).
#include <gtest/gtest.h>

#include <array>

#include "care/HairSpa.h"
#include "support/GameTest.h"

namespace hair_test {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

constexpr float kSx = 0.75f;

// The bubble spots in design units, numbered from 1.
inline const std::array<Vec2, 41> kSpot = {{
    {},         {271, 246}, {198, 258}, {124, 278}, {272, 323}, {206, 327}, {141, 352}, {266, 398},
    {200, 399}, {143, 428}, {203, 459}, {151, 503}, {157, 578}, {172, 651}, {170, 721}, {235, 710},
    {184, 780}, {233, 850}, {262, 788}, {317, 758}, {548, 842}, {325, 848}, {308, 906}, {404, 920},
    {419, 851}, {390, 782}, {499, 897}, {495, 818}, {461, 766}, {582, 782}, {531, 737}, {579, 691},
    {572, 616}, {590, 536}, {590, 451}, {538, 453}, {612, 372}, {540, 374}, {475, 372}, {595, 302},
    {514, 300},
}};

inline Vec2 screenAt(Vec2 design) { return {design.x * kSx, design.y}; }

class HairSpaTest : public testing_support::GameTest {
protected:
    HairSpa* hair = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        for (const char* small : {"HS_Hand.png", "dott_sprite.png"})
            testing_support::writeOpaquePng(tempDir() + "/" + small, 4, 4);
        for (const char* bubble : {"Hair_Spa_Bubble_1.png", "Hair_Spa_Bubble_2.png"})
            testing_support::writeOpaquePng(tempDir() + "/" + bubble, 8, 8);
        director().runWithScene(HairSpa::createScene());
        hair = layer<HairSpa>();
        ASSERT_NE(hair, nullptr);
        seconds(0.5);  // the menu fold-in
    }

    Sprite* arrow(bool next) const {
        return hair->pager().arrow(next ? ColumnPager::Arrow::kNext : ColumnPager::Arrow::kPrevious);
    }
    void tapArrow(bool next) {
        tapNode(arrow(next));
        seconds(0.6);  // the slide
    }
    // Pages from 1.
    void goToPage(int page) {
        while (hair->pager().index() + 1 < page) tapArrow(true);
        while (hair->pager().index() + 1 > page) tapArrow(false);
    }
    static int pageOf(int step) { return (step + 1) / 2; }

    // Touches the step's desk icon and keeps the finger down.
    void pick(int step) {
        Vec2 c = centreOf(hair->tool(step).desk);
        down(c.x, c.y);
    }
    void to(Vec2 p) { move(p.x, p.y); }
    void lift(Vec2 p = {500, 900}) { up(p.x, p.y); }

    // The finger point that puts a shower's probe centre on `p`.
    static Vec2 showerFinger(Vec2 p) { return p + Vec2(20 * kSx, -180); }
    static Vec2 spot(int k) { return screenAt(kSpot[std::size_t(k)]); }
    Vec2 oldHairCentre() const { return centreOf(hair->oldHair()); }
    Vec2 faceDustCentre() const { return centreOf(hair->faceDust()); }
    // A dryer finger point whose head (anchor (0.8, 0)) lies over the old hair.
    Vec2 dryerOverHair() const { return oldHairCentre() + Vec2(30, -50); }

    // Whole steps, each from its own page.
    void lather(int step) {
        goToPage(pageOf(step));
        pick(step);
        for (int k = 1; k <= 40; ++k) to(spot(k));
        lift();
    }
    void rinse(int step) {
        goToPage(pageOf(step));
        pick(step);
        for (int k = 1; k <= 40; ++k) to(showerFinger(spot(k)));
        lift();
        seconds(1.0);  // the popped bubbles shrink away
    }
    void condition() {
        goToPage(3);
        pick(5);
        stroke(oldHairCentre(), 255);
        lift();
    }
    void rinseConditioner() {
        goToPage(3);
        pick(6);
        stroke(showerFinger(oldHairCentre()), 255);
        lift();
    }
    void dry() {
        goToPage(4);
        pick(7);
        stroke(dryerOverHair(), 255);
        lift();
    }
    void towel() {
        goToPage(4);
        pick(8);
        to(faceDustCentre());
        lift(faceDustCentre());
    }
    // Steps 1 .. last.
    void playTo(int last) {
        for (int step = 1; step <= last; ++step) {
            switch (step) {
                case 1:
                case 3: lather(step); break;
                case 2:
                case 4: rinse(step); break;
                case 5: condition(); break;
                case 6: rinseConditioner(); break;
                case 7: dry(); break;
                default: towel(); break;
            }
            seconds(1.0);  // grown bubbles reach full size, hands settle
            ASSERT_EQ(hair->careStep(), step == 8 ? 0 : step + 1) << "step " << step;
        }
    }
    // The whole level recorded for the executable, up to the next button
    // (after the completion timer and its slide).
    std::string levelPlay() {
        return recordedPlay([this] { playTo(8); }, 2.1, [this] { return hair->nextButton(); });
    }
};

}  // namespace hair_test
