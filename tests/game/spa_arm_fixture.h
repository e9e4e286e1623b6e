#pragma once
// The arm-spa scene driven headless, with the moves a player makes: pages
// by arrow taps, tools picked from the desk, finger points that put a
// tool's hit area on a target, and each of the seven tasks whole.
#include <gtest/gtest.h>

#include "spa/Arm_Spa.h"
#include "spa_paged_fixture.h"

namespace arm_test {

using engine::Sprite;
using engine::Vec2;

// The design offset of each tool's probe from the finger; tools 1, 4 and
// 10 hit with their held sprite instead.
constexpr Vec2 kProbeOffset[Arm_Spa::kTools + 1] = {{},        {},        {-20, 150}, {0, 50},  {},
                                                    {-20, 150}, {0, 50},  {0, 120},   {0, 100}, {0, 160},
                                                    {},         {-20, 120}};

class ArmSpaTest : public spa_test::PagedSpaTest<Arm_Spa> {
protected:
    Arm_Spa*& arm = spa;

    // The finger point that puts tool k's hit area centred on the point:
    // its probe, or its held sprite where it has no probe.
    Vec2 fingerOn(int tool, Vec2 centre) const {
        return arm->probeDot(tool) ? fingerFor(centre, kProbeOffset[tool]) : heldOn(tool, centre);
    }
    // `n` moves of the held tool k on the point, a pixel apart so each is
    // a move.
    void rub(int tool, Vec2 centre, int n) { stroke(fingerOn(tool, centre), n); }

    // ---- whole tasks --------------------------------------------------

    void soapAndRinse() {
        goToPage(1);
        pickTool(1);
        for (int k = 1; k <= 2; ++k) moveTo(fingerOn(1, centreOf(arm->plates().plate(k))));
        lift();
        pickTool(2);
        for (int k = 1; k <= 2; ++k) moveTo(fingerOn(2, centreOf(arm->plates().plate(k))));
        lift();
        seconds(1.1);  // the drops grow in
    }
    // 255 shower moves on one arm's mask, then its drops grow in.
    void rinseMask(int side) {
        goToPage(2);
        pickTool(5);
        rub(5, centreOf(arm->maskOverlay(side)), 255);
        lift();
        seconds(1.1);
    }
    void trimArm(int side) {
        goToPage(3);
        pickTool(9);
        for (int k = 1; k <= Arm_Spa::kHairPieces; ++k) {
            moveTo(fingerOn(9, centreOf(arm->hairPiece(side, k))) + Vec2(float(k % 2), 0));
            seconds(0.55);  // the re-arm
        }
        lift();
    }
    // The popper's probe on pimple k's spot, through the whole popping.
    void pop(int k) {
        pickTool(7);
        moveTo(fingerOn(7, arm->marks().mark(k)->getPosition()));
        seconds(2.1);
        lift();
    }
    void popAll() {
        goToPage(3);
        for (int k = 1; k <= 4; ++k)
            if (!arm->marks().popped(k)) pop(k);
    }
    void sootheAll() {
        goToPage(3);
        pickTool(8);
        for (int k = 1; k <= 4; ++k)
            if (arm->marks().markState(k) == 1) moveTo(fingerOn(8, centreOf(arm->marks().mark(k))));
        lift();
    }
    void brushArm(int side) {
        goToPage(4);
        pickTool(10);
        rub(10, centreOf(arm->armDust(side)), 255);
        lift();
    }
    void spray(int side) {
        goToPage(4);
        pickTool(11);
        moveTo(fingerOn(11, centreOf(arm->hairDust(side))));
        seconds(2.1);
        lift();
    }
    void doTask(int task) {
        switch (task) {
            case 1:
                soapAndRinse();
                towelAllDrops(3);
                break;
            case 2:
                rinseMask(1);
                rinseMask(2);
                towelAllDrops(6);
                break;
            case 3: trimArm(1); break;
            case 4: popAll(); break;
            case 5:
                popAll();
                seconds(0.1);  // the last mark finishes growing
                sootheAll();
                break;
            case 6:
                brushArm(1);
                brushArm(2);
                break;
            case 7:
                spray(1);
                spray(2);
                break;
        }
    }
    // The whole level recorded for the executable, up to the next button.
    std::string levelPlay() {
        return recordedPlay([this] { for (int task = 1; task <= 7; ++task) doTask(task); }, 1.1,
                            [this] { return spa->nextButton(); });
    }
};

}  // namespace arm_test
