// The hair-spa scene as built: every node's image, place, anchor, z and
// starting state, the parking spots, the wet hair's frames, and a restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "hair_spa_fixture.h"
#include "shell/GameState.h"

using namespace engine;
using namespace hair_test;

namespace {

// Adds nothing to the fixture and just gives these tests a suite name of their own. Each test
// starts from the scene the fixture has already built and read into hair, half a second after the
// build, so times measured from the build begin at 0.5 s and not at zero.
class HairSpaBuildTest : public HairSpaTest {};

TEST_F(HairSpaBuildTest, BuildPlacesTheFaceHairDeskAndChrome) {
    // One expected node per row. Places are in design units and go through screenAt before they
    // are compared. Visibility and opacity are separate columns because the scene hides things in
    // two ways: the new hair and the conditioner are visible at opacity 0, ready to be faded in,
    // while the wet and final hair are at full opacity but switched off.
    struct Row {
        const char* what;
        Sprite* sprite;
        const char* image;
        Vec2 design;
        Vec2 anchor;
        int z;
        bool visible;
        int opacity;
    };
    const Vec2 centre{0.5f, 0.5f}, bottom{0.5f, 0};
    // Desk icons of later pages wait one page width, 768 design units, to the right of the column
    // they will slide into: 250 + 768 = 1018, 500 + 768 = 1268 and 520 + 768 = 1288. That is why
    // the icons of steps 3, 5 and 7 share one place at build.
    const Row rows[] = {
        {"background", findSprite(hair, "Spa_BG.png"), "Spa_BG.png", {384, 512}, centre, 0, true, 255},
        {"body", hair->body(), "Spa_Body_1.png", {353, -70}, bottom, 0, true, 255},
        {"eyebrows", findSprite(hair, "Spa_Eyebrow.png"), "Spa_Eyebrow.png", {353, -70}, bottom, 4, true, 255},
        {"face dust", hair->faceDust(), "Spa_Face_Dust.png", {375, 372}, bottom, 4, true, 255},
        {"final hair", hair->finalHair(), "Spa_Hair_2.png", {353, -70}, bottom, 5, false, 255},
        {"acne 1", hair->acneMark(1), "Spa_Ance.png", {359, 701}, centre, 4, true, 255},
        {"pimple 5", hair->pimple(5), "Spa_Pimple_1.png", {292, 529}, centre, 4, true, 255},
        {"stray hair 1", hair->eyebrowHair(1), "Spa_Eyebrow_Cut.png", {436, 676}, {0, 0}, 4, true, 255},
        {"stray hair 10", hair->eyebrowHair(10), "Spa_Eyebrow_Cut.png", {516, 684}, {0, 0}, 4, true, 255},
        {"old hair", hair->oldHair(), "HS_Hair_1.png", {371, 525}, centre, 9, true, 255},
        {"hair dust", hair->hairDust(), "HS_Hair_Dust.png", {371, 525}, centre, 9, true, 255},
        {"new hair", hair->newHair(), "HS_Hair_2.png", {371, 525}, centre, 9, true, 0},
        {"wet hair", hair->wetHair(), nullptr, {371, 525}, centre, 9, false, 255},
        {"conditioner", hair->conditionerLayer(), "HS_Conditioner_Hair.png", {371, 525}, centre, 9, true, 0},
        {"desk panel", findSprite(hair, "Desk_Panel.png"), "Desk_Panel.png", {384, 0}, bottom, 9, true, 255},
        {"next arrow", arrow(true), "Next_Arrow.png", {714, 80}, centre, 1000, true, 255},
        {"previous arrow", arrow(false), "Prev_Arrow.png", {55, 80}, centre, 1000, true, 50},
        {"shampoo", hair->tool(1).desk, "HS_Tool_1.png", {250, 30}, bottom, 10, true, 255},
        {"shower A", hair->tool(2).desk, "Tool_desk_2.png", {500, -10}, bottom, 10, true, 255},
        {"shampoo again", hair->tool(3).desk, "HS_Tool_2.png", {1018, 30}, bottom, 10, true, 255},
        {"shower B", hair->tool(4).desk, "Tool_desk_2.png", {1268, -10}, bottom, 10, true, 255},
        {"conditioner icon", hair->tool(5).desk, "HS_Tool_3.png", {1018, 30}, bottom, 10, true, 255},
        {"shower C", hair->tool(6).desk, "Tool_desk_2.png", {1268, -10}, bottom, 10, true, 255},
        {"dryer", hair->tool(7).desk, "HS_Tool_4.png", {1018, 30}, bottom, 50, true, 255},
        {"towel", hair->tool(8).desk, "HS_Tool_5.png", {1288, 30}, bottom, 10, true, 255},
        {"hand 1", hair->tool(1).held, "HS_Hand.png", {20000, 20000}, {0.6f, 0.2f}, 10, true, 255},
        {"hand 3", hair->tool(5).held, "HS_Hand.png", {20000, 20000}, {0.6f, 0.2f}, 10, true, 255},
        {"shower head B", hair->tool(4).held, "Tool_up_2.png", {500000, 500000}, {0.95f, 0.77f}, 10, true, 255},
        {"probe C", hair->tool(6).probe, "dott_sprite.png", {500000, 500000}, centre, -1, true, 255},
        {"dryer head", hair->tool(7).held, "HS_Tool_4X.png", {500000, 500000}, {0.8f, 0}, 50, true, 255},
        {"bubble 1", hair->bubbles().bubble(1), "Hair_Spa_Bubble_1.png", kSpot[1], centre, 9, true, 255},
        {"bubble 40", hair->bubbles().bubble(40), "Hair_Spa_Bubble_1.png", kSpot[40], centre, 9, true, 255},
        {"next button", hair->nextButton(), "next.png", {1000, 800}, centre, 100, true, 255},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A null sprite has to end the test here, since the lines below dereference it. The trace
        // line above puts the row's name in the failure message.
        ASSERT_NE(r.sprite, nullptr);
        // The wet hair's row gives no image because its picture changes with time; the frame test
        // further down checks it instead.
        if (r.image) {
            EXPECT_EQ(r.sprite->getFileName(), r.image);
        }
        EXPECT_EQ(r.sprite->getPosition(), screenAt(r.design));
        EXPECT_EQ(r.sprite->getAnchorPoint(), r.anchor);
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(r.sprite->isVisible(), r.visible);
        EXPECT_EQ(r.sprite->getOpacity(), r.opacity);
    }
    // Stray hairs 1 and 10 in the table carry the same picture, so flip and rotation are what set
    // one hair apart from another. These four samples cover flipped, unflipped and two different
    // angles.
    EXPECT_TRUE(hair->eyebrowHair(6)->isFlippedX());
    EXPECT_FALSE(hair->eyebrowHair(5)->isFlippedX());
    EXPECT_FLOAT_EQ(hair->eyebrowHair(3)->getRotation(), 180);
    EXPECT_FLOAT_EQ(hair->eyebrowHair(7)->getRotation(), 30);
    // The face parts ride on the body in its own unscaled space.
    Sprite* darkSpot = findSprite(hair->body(), "Spa_Darkspot_R.png");
    // The search starts at the body and not at the scene, and the place is compared without
    // screenAt, because it is an offset inside the parent. The child count below changes as soon
    // as a face part is added to the body or attached elsewhere.
    ASSERT_NE(darkSpot, nullptr);
    EXPECT_EQ(darkSpot->getPosition(), Vec2(540, 628));
    EXPECT_EQ(hair->body()->getChildren().size(), 6u);
    // The bubbles exist from the start and are hidden by a scale of 0, not by visibility or
    // opacity. The loop runs from 1 to 40 because bubble numbers, like the kSpot entries used
    // above, are counted from 1.
    for (int k = 1; k <= 40; ++k) {
        EXPECT_EQ(hair->bubbles().bubble(k)->getScaleX(), 0) << k;
        EXPECT_FALSE(hair->bubbles().present(k)) << k;
    }
    EXPECT_EQ(hair->careStep(), 1);
    EXPECT_EQ(hair->activeTool(), 0);
    EXPECT_EQ(hair->pager().index(), 0);
    EXPECT_TRUE(hair->menuClosed());
    EXPECT_EQ(hair->menuItem(0)->getParent()->getLocalZOrder(), 1000);
    EXPECT_EQ(trace.count("scene HairSpa"), 1);
}

TEST_F(HairSpaBuildTest, WaterParksInScreenUnitsAndTheDryerCarriesItsAir) {
    // Steps 2, 4 and 6 are the three showers, and each has a spray of its own. The ratio is
    // applied to the spray's width but not to its height or to its parking place.
    for (int step : {2, 4, 6}) {
        SCOPED_TRACE(step);
        ParticleSystem* spray = hair->spray(step);
        ASSERT_NE(spray, nullptr);
        EXPECT_EQ(spray->getPosition(), Vec2(20000, 20000));  // not multiplied by the ratio
        EXPECT_FLOAT_EQ(spray->getScaleX(), kSx);
        EXPECT_FLOAT_EQ(spray->getScaleY(), 1);
        EXPECT_EQ(spray->getLocalZOrder(), 10);
    }
    ASSERT_NE(hair->dryerAir(), nullptr);
    // The air hangs on the held dryer, so it follows that node without being moved itself. Its
    // position is an offset from the dryer, and its own scale stays 1 instead of taking the ratio.
    EXPECT_EQ(hair->dryerAir()->getParent(), hair->tool(7).held);
    EXPECT_EQ(hair->dryerAir()->getPosition(), Vec2(0, 140));
    EXPECT_FLOAT_EQ(hair->dryerAir()->getScaleX(), 1);
    // The towel is its own held node.
    EXPECT_EQ(hair->tool(8).held, hair->tool(8).desk);
}

TEST_F(HairSpaBuildTest, OnlyTheShampooAndTheNextButtonPulseAndOtherPagesLieOffScreen) {
    seconds(0.5);
    EXPECT_GT(hair->tool(1).desk->getScaleX(), kSx);  // on its way to 1.1
    EXPECT_FLOAT_EQ(hair->tool(2).desk->getScaleX(), kSx);
    EXPECT_LT(hair->nextButton()->getScaleX(), kSx);
    const float visibleWidth = 576;
    // Steps 1 and 2 make up the first page, so the check begins at 3. It uses the left edge of the
    // bounding box, since an icon whose centre lies past the screen could still show its side.
    for (int step = 3; step <= 8; ++step)
        EXPECT_GT(hair->tool(step).desk->getBoundingBox().minX(), visibleWidth) << step;
    EXPECT_GT(hair->nextButton()->getBoundingBox().minX(), visibleWidth);
}

TEST_F(HairSpaBuildTest, WetHairCyclesThreeFramesTwiceAndReturnsToTheFirst) {
    // Frames of 0.3 s from the build: 1 2 3 1 2 3, then the cycle restarts
    // on frame 1 at 1.8 s.
    const struct {
        double at;
        int frame;
    } checks[] = {{0.55, 2}, {0.75, 3}, {1.05, 1}, {1.35, 2}, {1.65, 3}, {1.85, 1}, {2.15, 2}, {2.45, 3}};
    double now = 0.5;  // the fixture has waited out the menu fold-in
    for (const auto& c : checks) {
        // seconds takes a duration, so the list must be in rising order: the first wait is 0.55 -
        // 0.5 = 0.05 s and the second is 0.75 - 0.55 = 0.2 s.
        seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(hair->wetHair()->getFileName(), "HS_Hair_Anim_" + std::to_string(c.frame) + ".png") << c.at;
    }
}

TEST_F(HairSpaBuildTest, BuildStopsNoSoundAndRestartIsFresh) {
    EXPECT_EQ(trace.count("sound stop"), 0);
    lather(1);
    ASSERT_EQ(hair->careStep(), 2);
    tapNode(hair->menuItem(0));  // open the menu
    seconds(0.5);
    tapNode(hair->menuItem(3));  // restart
    // One tap sound belongs to opening the menu and one to the restart item. The half second
    // between the two taps gives the menu time to unfold, so that the item can be hit.
    EXPECT_EQ(trace.count("sound play Tap_1.mp3"), 2);
    settle();
    // The restart replaces the layer, so the old pointer must not be used after settle. Fetching
    // the new layer first makes the checks below read the fresh scene and not the one that was
    // lathered.
    hair = layer<HairSpa>();
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->careStep(), 1);
    for (int k = 1; k <= 40; ++k) EXPECT_FALSE(hair->bubbles().present(k)) << k;
    EXPECT_EQ(hair->conditionerLayer()->getOpacity(), 0);
}

}  // namespace
