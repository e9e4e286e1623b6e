#pragma once
// The leg-spa scene driven headless, with the moves a player makes: pages
// by arrow taps, tools picked from the desk, finger points that put a
// tool's hit area where a test wants it, and each of the seven tasks whole.
#include <gtest/gtest.h>

#include <vector>

#include "spa/Leg_Spa.h"
#include "spa_paged_fixture.h"

namespace leg_test {

using engine::Sprite;
using engine::Vec2;

class LegSpaTest : public spa_test::PagedSpaTest<Leg_Spa> {
protected:
    Leg_Spa*& leg = spa;

    using Sprites = std::vector<const Sprite*>;
    Sprites pimples() const { return {leg->pimple(1), leg->pimple(2), leg->pimple(3), leg->pimple(4)}; }
    Sprites patches() const { return {leg->hairPatch(1), leg->hairPatch(2), leg->hairPatch(3), leg->hairPatch(4)}; }
    Sprites masks() const { return {leg->maskOverlay(1), leg->maskOverlay(2)}; }

    // ---- whole tasks --------------------------------------------------

    // Soap on every plate, the shower over every plate, as many moves as it
    // takes (one plate per move).
    void soapAndRinse() {
        goToPage(1);
        pickTool(1);
        for (int pass = 0; pass < 4; ++pass)
            for (int k = 1; k <= 4; ++k)
                if (!leg->plates().soaped(k)) moveTo(heldOn(1, centreOf(leg->plates().plate(k))));
        lift();
        pickTool(2);
        for (int pass = 0; pass < 4 && !leg->drops().present(1); ++pass)
            for (int k = 1; k <= 4; ++k)
                if (leg->plates().soaped(k)) moveTo(fingerFor(centreOf(leg->plates().plate(k)), {-20, 150}));
        lift();
        seconds(1.1);  // the drops grow in
    }
    // 255 shower moves on an area (1 right, 2 left), on a spot of it alone.
    void washArea(int side) {
        pickTool(5);
        Vec2 p = soloFinger(5, leg->maskOverlay(side), masks(), {-20, 150});
        stroke(p, 255);
        lift();
    }
    void lotionTask() {
        goToPage(2);
        washArea(1);
        washArea(2);
        seconds(1.1);
        towelAllDrops(6);
    }
    void bandageTask() {
        goToPage(3);
        for (int k = 1; k <= 2; ++k) {
            pickTool(7);
            moveTo(fingerFor(centreOf(leg->scratch(k)), {20, 80}));
            lift();
            seconds(4.1);  // one chain at a time: overlapping ones both finish the task
        }
    }
    void creamOn(int k) {
        pickTool(8);
        moveTo(soloFinger(8, leg->pimple(k), pimples(), {-85, 130}));
        seconds(2.1);
        lift();
    }
    void creamTask() {
        goToPage(3);
        for (int k = 1; k <= 4; ++k)
            if (leg->pimple(k)->getTag() == 1) creamOn(k);
    }
    void waxTask() {
        goToPage(3);
        for (int k = 1; k <= 4; ++k) {
            if (leg->hairPatch(k)->getTag() != 1) continue;
            pickTool(9);
            moveTo(soloFinger(9, leg->hairPatch(k), patches(), {0, 90}));
            lift();
            seconds(4.1);
        }
    }
    void tweezersTask() {
        goToPage(4);
        pickTool(10);
        for (int k = 1; k <= 10; ++k)
            if (leg->strayHair(k)->getTag() == 1) moveTo(fingerFor(centreOf(leg->strayHair(k)), {0, 160}));
        lift();
    }
    void sprayOn(int side) {
        pickTool(11);
        moveTo(soloFinger(11, leg->maskOverlay(side), masks(), {-10, 140}));
        seconds(3.3);
        lift();
    }
    void sprayTask() {
        goToPage(4);
        sprayOn(1);
        sprayOn(2);
    }
    void doTask(int task) {
        switch (task) {
            case 1:
                soapAndRinse();
                towelAllDrops(3);
                break;
            case 2: lotionTask(); break;
            case 3: bandageTask(); break;
            case 4: creamTask(); break;
            case 5: waxTask(); break;
            case 6: tweezersTask(); break;
            case 7: sprayTask(); break;
        }
    }
    // The whole level recorded for the executable, up to the next button.
    std::string levelPlay() {
        return recordedPlay([this] { for (int task = 1; task <= 7; ++task) doTask(task); }, 1.1,
                            [this] { return spa->nextButton(); });
    }
};

}  // namespace leg_test
