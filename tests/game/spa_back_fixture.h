#pragma once
// The back-spa scene driven headless, with each of its seven tasks whole as
// a player does it.
#include "spa/Back_Spa.h"
#include "spa_paged_fixture.h"

namespace back_test {

using engine::Sprite;
using engine::Vec2;

class BackSpaTest : public spa_test::PagedSpaTest<Back_Spa> {
protected:
    Back_Spa*& back = spa;

    float sy() const { return back->screenRatio().y; }

    // ---- washing rounds -------------------------------------------------

    // Soap on every plate, then the shower over every soaped plate, as many
    // moves as it takes (one plate per move).
    void soapAndRinsePlates() {
        goToPage(1);
        pickTool(1);
        for (int pass = 0; pass < 4; ++pass)
            for (int k = 1; k <= 4; ++k)
                if (!back->plates().soaped(k)) moveTo(heldOn(1, centreOf(back->plates().plate(k))));
        lift();
        pickTool(2);
        for (int pass = 0; pass < 4 && shownDrops() == 0; ++pass)
            for (int k = 1; k <= 4; ++k)
                if (back->plates().soaped(k)) moveTo(fingerFor(centreOf(back->plates().plate(k)), {-20, 150}));
        lift();
        seconds(1.1);  // the drops grow in
    }
    Vec2 showerOnOverlay() const { return fingerFor(centreOf(back->maskOverlay()), {-20, 150}); }
    // Rounds 2 and 3: a lotion stroke, then the shower until the overlay is
    // washed down (at most 255 moves) and the drops have grown in.
    void lotionAndRinse(int page) {
        goToPage(page);
        const int lotion = 3 * page - 2;
        pickTool(lotion);
        stroke(heldOn(lotion, centreOf(back->backDust())), 2);
        lift();
        pickTool(lotion + 1);
        for (int i = 0; i < 255 && back->maskOverlay()->getOpacity() > 0; ++i) stroke(showerOnOverlay(), 1);
        lift();
        seconds(1.1);
    }
    // A whole round 2 or 3, dried by the page's towel.
    void lotionRound(int page) {
        lotionAndRinse(page);
        towelAllDrops(3 * page);
    }

    // ---- pimples and marks ----------------------------------------------

    void popPimple(int k) {
        pickTool(11);
        moveTo(fingerFor(back->marks().mark(k)->getPosition(), {0, 120}));
        seconds(2.1);  // the popping
        lift();
    }
    void pimplesTask() {
        goToPage(4);
        for (int k = 1; k <= 5; ++k) popPimple(k);
    }
    void marksTask() {
        goToPage(4);
        pickTool(13);
        for (int k = 1; k <= 5; ++k) moveTo(fingerFor(centreOf(back->marks().mark(k)), {0, 100}));
        lift();
    }

    // ---- oil and stones -------------------------------------------------

    // The bottle over the target: the pour, then the rubbing mode.
    void pourOil() {
        pickTool(10);
        moveTo(fingerFor(centreOf(back->oilTarget()), {-40, 150}));
        seconds(2.1);
        lift();
    }
    // 255 counted rubbing moves in the sheen.
    void rubOil() {
        Vec2 p = centreOf(back->oilSheen());
        press(p);
        stroke(p, 255);
        lift(p);
    }
    void oilTask() {
        goToPage(5);
        pourOil();
        rubOil();
    }
    void layStone(int k) {
        pickTool(12);
        moveTo(fingerFor(centreOf(back->backStone(k)), {0, 50}));
        lift();
    }
    void layAllStones() {
        goToPage(5);
        for (int k = 1; k <= 5; ++k) layStone(k);
        seconds(2.2);  // 0.1 s, then the rest on the clock
    }
    void stoneToPlate(int k) {
        press(centreOf(back->backStone(k)));
        moveTo(centreOf(back->plateTarget()));
        lift(centreOf(back->plateTarget()));
    }
    void stonesTask() {
        layAllStones();
        for (int k = 1; k <= 5; ++k) stoneToPlate(k);
    }

    void doTask(int task) {
        switch (task) {
            case 1:
                soapAndRinsePlates();
                towelAllDrops(3);
                break;
            case 2: lotionRound(2); break;
            case 3: lotionRound(3); break;
            case 4: oilTask(); break;
            case 5: pimplesTask(); break;
            case 6: stonesTask(); break;
            case 7:
                if (!back->marks().allPopped()) pimplesTask();
                marksTask();
                break;
        }
    }
    // The whole level recorded for the executable, up to the next button.
    std::string levelPlay() {
        return recordedPlay([this] { for (int task = 1; task <= 7; ++task) doTask(task); }, 1.1,
                            [this] { return spa->nextButton(); });
    }
};

}  // namespace back_test
