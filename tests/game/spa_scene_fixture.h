#pragma once
// The face-spa scene driven headless, with the moves a player makes: pages
// by arrow taps, tools picked from the desk, strokes at finger points that
// put a tool's hit area where a test wants it.
#include <gtest/gtest.h>

#include <vector>

#include "spa/SpaScene.h"
#include "spa_paged_fixture.h"

namespace spa_test {

using engine::Sprite;
using engine::Vec2;

class SpaSceneTest : public PagedSpaTest<SpaScene> {
protected:
    // Touches the item's desk icon and keeps the finger down.
    void pick(const Sprite* desk) {
        Vec2 c = centreOf(desk);
        down(c.x, c.y);
    }
    void lift(Vec2 p = {560, 600}) { up(p.x, p.y); }

    // The finger point that centres a probe held at `designOffset` from the
    // finger on the given point.
    Vec2 fingerFor(Vec2 probeCentre, Vec2 designOffset) const {
        return probeCentre - Vec2(designOffset.x * sx(), designOffset.y);
    }

    int particleSystems() const {
        int n = 0;
        for (engine::Node* c : spa->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(c) ? 1 : 0;
        return n;
    }

    // ---- whole tasks --------------------------------------------------

    // A paint stroke (soap on page 1, lotions on 2 and 3), the 255 shower
    // moves that wash it away, then the towel over every drop.
    void washTask(int page) {
        goToPage(page);
        const int first = 3 * page - 2;
        pickTool(first);
        stroke({280, 420}, 1);
        lift();
        pickTool(first + 1);
        stroke(fingerFor(centreOf(spa->maskOverlay()), {-20, 150}), 255);
        lift();
        seconds(1.1);  // the drops grow in
        towelAllDrops(first + 2);
    }
    void towelAllDrops(int towel) {
        pickTool(towel);
        for (int k = 1; k <= spa->drops().count(); ++k)
            if (spa->drops().present(k)) move(fingerFor(centreOf(spa->drops().drop(k)), {0, 80}).x,
                                              fingerFor(centreOf(spa->drops().drop(k)), {0, 80}).y);
        lift();
    }
    void layPad(bool left) {
        const SpaScene::EyePad& pad = left ? spa->leftPad() : spa->rightPad();
        pick(pad.desk);
        Vec2 p = fingerFor(centreOf(pad.target), {0, 50});
        move(p.x, p.y);
        lift();
    }
    void padsTask() {
        goToPage(4);
        layPad(true);
        layPad(false);
    }
    void tweezersTask() {
        goToPage(4);
        pickTool(11);
        for (int k = 1; k <= 10; ++k) {
            if (spa->hairPlucked(k)) continue;
            Vec2 p = fingerFor(centreOf(spa->eyebrowHair(k)), {-180, 87});
            move(p.x, p.y);
        }
        lift();
    }
    // Pops pimple k and waits out the popping.
    void popPimple(int k) {
        pickTool(12);
        Vec2 spot = soloSpot(spa->acneMark(k),
                             {spa->acneMark(1), spa->acneMark(2), spa->acneMark(3), spa->acneMark(4),
                              spa->acneMark(5)},
                             probeSize(12));
        Vec2 p = fingerFor(spot, {120, 5});
        move(p.x, p.y);
        seconds(3.1);
        lift();
    }
    void popperTask() {
        goToPage(5);
        for (int k = 1; k <= 5; ++k)
            if (spa->pimpleState(k) == 0) popPimple(k);
    }
    void creamTask() {
        goToPage(5);
        pickTool(13);
        for (int k = 1; k <= 5; ++k) {
            Vec2 p = fingerFor(centreOf(spa->acneMark(k)), {-15, 120});
            move(p.x, p.y);
        }
        lift();
    }
    void layNoseStrip() {
        pickTool(14);
        Vec2 p = centreOf(spa->noseTarget()) - Vec2(0, 64);
        move(p.x, p.y);
        lift();
    }
    void noseTask() {
        goToPage(5);
        layNoseStrip();
        seconds(4.1);
    }
    void steamTask() {
        goToPage(6);
        pickTool(15);
        stroke({300, 600}, 200);
        lift();
    }
    void powderTask() {
        goToPage(6);
        pickTool(16);
        stroke({300, 420}, 255);
        lift();
    }
    void doTask(int task) {
        switch (task) {
            case 1: washTask(1); break;
            case 2: washTask(2); break;
            case 3: washTask(3); break;
            case 4: padsTask(); break;
            case 5: tweezersTask(); break;
            case 6: popperTask(); break;
            case 7: creamTask(); break;
            case 8: noseTask(); break;
            case 9: steamTask(); break;
            case 10: powderTask(); break;
        }
    }
    // The whole level recorded for the executable, up to the next button.
    std::string levelPlay() {
        return recordedPlay([this] { for (int task = 1; task <= 10; ++task) doTask(task); }, 1.1,
                            [this] { return spa->nextButton(); });
    }
};

}  // namespace spa_test
