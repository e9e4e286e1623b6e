// What the face-spa tools do on their moves and in their timed sequences:
// the opacity ramps and the steam counter, the drops, the tweezers' timer,
// the eye pads, the nose strip and the pimple popping on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/GameState.h"
#include "spa_scene_fixture.h"

using namespace engine;

namespace {

class SpaToolsTest : public spa_test::SpaSceneTest {
protected:
    Vec2 showerOverMask() const { return fingerFor(centreOf(spa->maskOverlay()), {-20, 150}); }
};

// The counted tools: each finishes on exactly its last move, gives its
// feedback once, keeps one work loop for the whole stroke, and moves after
// the end change nothing.
struct RampRow {
    const char* what;
    int page;
    int paint;  // the tool that lays what is washed off, 0 for none
    int tool;
    int moves;
    const char* loop;
    bool wash;  // the drops come out; no task is done until they are towelled
};

TEST_F(SpaToolsTest, CountedToolsFinishOnExactlyTheirLastMove) {
    const RampRow rows[] = {
        {"soap wash", 1, 1, 2, 255, "Shower.mp3", true},  {"first lotion wash", 2, 4, 5, 255, "Shower.mp3", true},
        {"second lotion wash", 3, 7, 8, 255, "Shower.mp3", true}, {"steamer", 6, 0, 15, 200, "Shower.mp3", false},
        {"powder", 6, 0, 16, 255, "Mask.mp3", false},
    };
    for (const RampRow& r : rows) {
        SCOPED_TRACE(r.what);
        goToPage(r.page);
        if (r.paint) {
            pickTool(r.paint);
            stroke({280, 420}, 1);
            lift();
        }
        const Vec2 at = r.wash ? showerOverMask() : r.tool == 15 ? Vec2{500, 900} : Vec2{300, 420};
        const int task = r.tool == 15 ? 9 : 10;
        trace.clear();
        pickTool(r.tool);
        stroke(at, r.moves - 1);
        EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 0);
        if (r.wash) {
            EXPECT_EQ(spa->maskOverlay()->getOpacity(), 1);
            EXPECT_FALSE(spa->drops().present(1));
        } else {
            EXPECT_EQ(spa->doneFlag(task), 0);
        }
        stroke(at, 1);
        EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 1);
        if (r.wash) {
            EXPECT_EQ(spa->maskOverlay()->getOpacity(), 0);
            for (int k = 1; k <= 15; ++k) EXPECT_TRUE(spa->drops().present(k)) << "drop " << k;
        } else {
            EXPECT_EQ(spa->doneFlag(task), 1);
        }
        stroke(at, 50);  // nothing left to count
        EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 1);
        EXPECT_EQ(trace.count(std::string("sound play ") + r.loop), 1);
        lift();
        if (r.wash) {
            EXPECT_EQ(spa->doneFlag(r.page), 0);
            seconds(1.1);
            EXPECT_FLOAT_EQ(spa->drops().drop(7)->getScaleX(), sx());
            towelAllDrops(r.tool + 1);
            EXPECT_EQ(spa->doneFlag(r.page), 1);
        }
    }
}

TEST_F(SpaToolsTest, PaintingAgainRestartsAPartialWash) {
    pickTool(2);
    stroke(showerOverMask(), 100);
    lift();
    EXPECT_EQ(spa->maskOverlay()->getOpacity(), 155);
    pickTool(1);
    stroke({500, 800}, 1);
    lift();
    EXPECT_EQ(spa->maskOverlay()->getOpacity(), 255);
}

TEST_F(SpaToolsTest, TowelWipesDropsInIndexOrderAndTheLastSetsTheFlag) {
    pickTool(2);
    stroke(showerOverMask(), 255);
    lift();
    seconds(1.1);
    // Drops 4 and 15 lie close: one towel move that meets both wipes both.
    Vec2 between = (centreOf(spa->drops().drop(4)) + centreOf(spa->drops().drop(15))) * 0.5f;
    pickTool(3);
    trace.clear();
    Vec2 p = fingerFor(between, {0, 80});
    move(p.x, p.y);
    int wiped = 0;
    for (int k = 1; k <= 15; ++k) wiped += spa->drops().present(k) ? 0 : 1;
    EXPECT_GE(wiped, 2);
    EXPECT_FALSE(spa->drops().present(4));
    EXPECT_FALSE(spa->drops().present(15));
    EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), wiped);
    lift();
    towelAllDrops(3);
    EXPECT_EQ(spa->doneFlag(1), 1);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 1);
    // A second wash towelled dry passes the check again.
    washTask(1);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 3);
}

TEST_F(SpaToolsTest, PlucksReopenTheTweezers02sAfterTheFirst) {
    goToPage(4);
    pickTool(11);
    std::initializer_list<const Sprite*> hairs = {spa->eyebrowHair(1), spa->eyebrowHair(2), spa->eyebrowHair(3),
                                                  spa->eyebrowHair(4), spa->eyebrowHair(5), spa->eyebrowHair(6),
                                                  spa->eyebrowHair(7), spa->eyebrowHair(8), spa->eyebrowHair(9),
                                                  spa->eyebrowHair(10)};
    Vec2 first = fingerFor(soloSpot(spa->eyebrowHair(1), hairs, probeSize(11)), {-180, 87});
    move(first.x, first.y);
    ASSERT_TRUE(spa->hairPlucked(1));
    EXPECT_EQ(spa->heldTool(11)->getFileName(), "Tool_up_11X.png");
    seconds(0.1);
    int other = 0;
    for (int k = 2; k <= 10 && !other; ++k)
        if (!spa->hairPlucked(k)) other = k;
    Vec2 second = fingerFor(centreOf(spa->eyebrowHair(other)), {-180, 87});
    move(second.x, second.y);
    ASSERT_TRUE(spa->hairPlucked(other));
    frames(2);  // 0.15 s after the first pluck
    EXPECT_EQ(spa->heldTool(11)->getFileName(), "Tool_up_11X.png");
    frames(4);  // 0.22 s after the first pluck, 0.1 s after the second
    EXPECT_EQ(spa->heldTool(11)->getFileName(), "Tool_up_11.png");
    lift();
    tweezersTask();
    EXPECT_EQ(spa->doneFlag(5), 1);
    seconds(1.1);
    EXPECT_LT(spa->eyebrowHair(1)->getPositionY(), 0);
}

TEST_F(SpaToolsTest, PadsStayOnTheEyesUntilTheTweezersMove) {
    padsTask();
    EXPECT_EQ(spa->doneFlag(4), 1);
    EXPECT_FALSE(spa->leftPad().free);
    EXPECT_FALSE(spa->leftPad().desk->isVisible());
    EXPECT_EQ(spa->activeTool(), 0);
    const Vec2 onEye = spa->leftPad().pad->getPosition();
    EXPECT_EQ(onEye, Vec2(291 * sx(), 565));
    seconds(5);
    EXPECT_EQ(spa->leftPad().pad->getPosition(), onEye);
    pickTool(11);
    stroke({500, 300}, 1);
    seconds(0.05);
    EXPECT_TRUE(spa->leftPad().darkSpot->isVisible());
    seconds(0.1);
    EXPECT_FALSE(spa->leftPad().darkSpot->isVisible());
    EXPECT_FALSE(spa->rightPad().darkSpot->isVisible());
    seconds(1.0);
    EXPECT_TRUE(spa->leftPad().free);
    EXPECT_TRUE(spa->rightPad().free);
    EXPECT_TRUE(spa->leftPad().desk->isVisible());
    EXPECT_EQ(spa->leftPad().pad->getAnchorPoint(), Vec2(0.5f, 0));
    lift();
}

TEST_F(SpaToolsTest, LateRemovalLeavesARelaidPadOnTheEye) {
    goToPage(4);
    layPad(true);
    pickTool(11);
    stroke({500, 300}, 1);  // removal at 0.1 s, release at 1.1 s
    seconds(1.0);
    stroke({500, 300}, 1);  // asks again for 1.15 s, after the release
    seconds(0.2);
    lift();
    ASSERT_TRUE(spa->leftPad().free);
    layPad(true);
    const Vec2 onEye = spa->leftPad().pad->getPosition();
    seconds(2.0);
    EXPECT_FALSE(spa->leftPad().free);
    EXPECT_EQ(spa->leftPad().pad->getPosition(), onEye);
}

TEST_F(SpaToolsTest, RemovalAskedAgainDuringTheFallStartsAFreshFallAtTheSameSpeed) {
    const float perFrame = 1024 * spa->screenRatio().y / 60;
    goToPage(4);
    layPad(true);
    pickTool(11);
    stroke({500, 300}, 1);
    seconds(0.5);
    stroke({500, 300}, 1);  // asks again while the pad falls
    seconds(0.15);
    const float y = spa->leftPad().pad->getPositionY();
    frames(1);
    EXPECT_NEAR(y - spa->leftPad().pad->getPositionY(), perFrame, 0.5f);
    seconds(0.5);  // the first release keeps its time, 1 s after the first removal
    EXPECT_TRUE(spa->leftPad().free);
    lift();
}

TEST_F(SpaToolsTest, PopperMeetingTwoPimplesPopsOneAtATime) {
    goToPage(5);
    const Rect a = spa->acneMark(2)->getBoundingBox(), b = spa->acneMark(5)->getBoundingBox();
    const Vec2 both{(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
                    (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
    const Vec2 p = fingerFor(both, {120, 5});
    const Vec2 pimpleFiveAt = spa->pimple(5)->getPosition();
    pickTool(12);
    move(p.x, p.y);
    move(p.x + 1, p.y);  // a second move before the popping pauses input
    EXPECT_EQ(spa->currentPimple(), 2);
    EXPECT_EQ(spa->pimpleState(5), 0);
    EXPECT_EQ(spa->markState(5), 0);
    seconds(3.1);
    lift();
    EXPECT_FLOAT_EQ(spa->pimple(2)->getPositionX(), 200000 * sx());
    EXPECT_EQ(spa->pimple(5)->getPosition(), pimpleFiveAt);
    // The next popping at the same spot takes the pimple that was left.
    pickTool(12);
    move(p.x, p.y);
    EXPECT_EQ(spa->currentPimple(), 5);
    seconds(3.1);
    lift();
    EXPECT_FLOAT_EQ(spa->pimple(5)->getPositionX(), 200000 * sx());
}

struct LeavePageFour {
    const char* way;
    bool forward;
    bool laidLeft;
    int page;
};

class SpaLeavePageFourTest : public SpaToolsTest, public ::testing::WithParamInterface<LeavePageFour> {};

TEST_P(SpaLeavePageFourTest, ALaidPadComesOffAndTheOtherStays) {
    const LeavePageFour& r = GetParam();
    goToPage(4);
    layPad(r.laidLeft);
    const SpaScene::EyePad& laid = r.laidLeft ? spa->leftPad() : spa->rightPad();
    const SpaScene::EyePad& other = r.laidLeft ? spa->rightPad() : spa->leftPad();
    ASSERT_FALSE(laid.free);
    tapArrow(r.forward);
    EXPECT_EQ(spa->currentPage(), r.page);
    EXPECT_TRUE(laid.free);
    EXPECT_TRUE(other.free);
    EXPECT_FALSE(laid.darkSpot->isVisible());
    EXPECT_TRUE(other.darkSpot->isVisible());
    EXPECT_FLOAT_EQ(laid.pad->getPositionX(), 500000 * sx());
    EXPECT_FLOAT_EQ(other.pad->getPositionX(), 500000 * sx());
    EXPECT_EQ(spa->doneFlag(4), 0);
    // Back on page 4 both pads can be laid, and that finishes the task.
    goToPage(4);
    layPad(r.laidLeft);
    EXPECT_FALSE(laid.free);
    layPad(!r.laidLeft);
    EXPECT_EQ(spa->doneFlag(4), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, SpaLeavePageFourTest,
                         ::testing::Values(LeavePageFour{"OnToPageFive", true, false, 5},
                                           LeavePageFour{"BackToPageThree", false, true, 3}),
                         [](const auto& info) { return std::string(info.param.way); });

TEST_F(SpaToolsTest, PopperAndNoseStripHintsAfterADropUnused) {
    // The popper's hint rides at its probe and goes back to its park,
    // still shown; the nose strip's hint shows only while the strip moves.
    goToPage(5);
    pickTool(12);
    move(500, 900);  // over no pimple
    EXPECT_EQ(spa->pimpleHint()->getPosition(), spa->probeDot(12)->getPosition());
    EXPECT_TRUE(spa->pimpleHint()->isVisible());
    lift();
    EXPECT_FLOAT_EQ(spa->pimpleHint()->getPositionX(), 500000 * sx());
    EXPECT_TRUE(spa->pimpleHint()->isVisible());
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(spa->pimpleState(k), 0) << k;

    pickTool(14);
    move(500, 900);  // away from the nose
    EXPECT_TRUE(spa->noseHint()->isVisible());
    lift();
    EXPECT_FALSE(spa->noseHint()->isVisible());
    EXPECT_TRUE(spa->noseStripFree());
    EXPECT_TRUE(spa->noseDust()->isVisible());
    // Both are picked up again as before.
    pickTool(14);
    EXPECT_EQ(spa->activeTool(), 14);
    lift();
    pickTool(12);
    EXPECT_EQ(spa->activeTool(), 12);
    lift();
}

TEST_F(SpaToolsTest, NoseStripLiftsTheDustAndFallsFourSecondsAfterLaying) {
    goToPage(5);
    layNoseStrip();
    EXPECT_FALSE(spa->noseStripFree());
    EXPECT_TRUE(spa->toolDesk(14)->isVisible());
    EXPECT_FALSE(spa->noseHint()->isVisible());
    pickTool(14);  // not free yet: the icon does not answer
    EXPECT_EQ(spa->activeTool(), 0);
    lift();
    seconds(2.9);
    EXPECT_TRUE(spa->noseDust()->isVisible());
    seconds(0.2);
    EXPECT_FALSE(spa->noseDust()->isVisible());
    EXPECT_EQ(spa->doneFlag(8), 0);
    seconds(1.0);
    EXPECT_TRUE(spa->noseStripFree());
    EXPECT_EQ(spa->doneFlag(8), 1);
    EXPECT_LT(spa->heldTool(14)->getPositionY(), 0);
}

TEST_F(SpaToolsTest, PoppingRunsOnTheClockWithInputPaused) {
    goToPage(5);
    pickTool(12);
    Vec2 spot = soloSpot(spa->acneMark(2),
                         {spa->acneMark(1), spa->acneMark(2), spa->acneMark(3), spa->acneMark(4), spa->acneMark(5)},
                         probeSize(12));
    Vec2 p = fingerFor(spot, {120, 5});
    move(p.x, p.y);
    EXPECT_EQ(spa->currentPimple(), 2);
    EXPECT_EQ(spa->pimpleState(2), 1);
    EXPECT_FALSE(spa->pimpleHint()->isVisible());
    frames(1);  // the next frame: input stops, the magnifier grows
    ASSERT_NE(spa->magnifier(), nullptr);
    EXPECT_TRUE(spa->listenersPaused());
    up(p.x, p.y);  // dropped: the popping ends the touch itself
    backKey();
    EXPECT_EQ(spa->activeTool(), 12);
    seconds(0.9);
    EXPECT_EQ(spa->heldTool(12)->getFileName(), "Tool_up_12.png");
    seconds(0.1);
    EXPECT_EQ(spa->heldTool(12)->getFileName(), "Tool_up_12X.png");
    EXPECT_EQ(trace.count("sound play Pimple Burst.mp3"), 1);
    EXPECT_EQ(spa->heldTool(12)->getPosition(), Vec2(254 * sx(), 558));
    EXPECT_FLOAT_EQ(spa->magnifier()->getScale(), 1.0f);
    seconds(0.35);
    EXPECT_EQ(spa->pimple(2)->getFileName(), "Spa_Pimple_2.png");
    seconds(1.2);
    EXPECT_EQ(spa->pimple(2)->getFileName(), "Spa_Pimple_5.png");
    EXPECT_TRUE(spa->listenersPaused());
    seconds(0.5);  // 3 s after the start
    EXPECT_FALSE(spa->listenersPaused());
    EXPECT_FALSE(director().inTransition());
    EXPECT_EQ(spa->activeTool(), 0);
    EXPECT_EQ(spa->currentPimple(), 0);
    EXPECT_FLOAT_EQ(spa->magnifier()->getScale(), 0);
    EXPECT_FLOAT_EQ(spa->pimple(2)->getPositionX(), 200000 * sx());
    EXPECT_TRUE(spa->toolDesk(12)->isVisible());
    EXPECT_TRUE(spa->pimpleHint()->isVisible());
    move(p.x, p.y);  // the old touch moves nothing now
    EXPECT_FLOAT_EQ(spa->heldTool(12)->getPositionX(), 500000 * sx());
}

TEST_F(SpaToolsTest, CreamTakesOnlyMarksWhosePimpleIsGone) {
    goToPage(5);
    creamTask();
    EXPECT_EQ(trace.count("sound play Slide.mp3"), 0);
    popPimple(3);
    creamTask();
    EXPECT_EQ(spa->markState(3), 2);
    EXPECT_EQ(spa->markState(1), 0);
    EXPECT_EQ(trace.count("sound play Slide.mp3"), 1);
    seconds(1.1);
    EXPECT_EQ(spa->acneMark(3)->getOpacity(), 0);
}

}  // namespace
