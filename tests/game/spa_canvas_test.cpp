// The reveal canvas of the face spa: painting tools stamp the erase brush at
// their offset from the finger, stamps add up, a snapshot closes every hole.
#include <gtest/gtest.h>

#include "shell/GameState.h"
#include "spa_scene_fixture.h"

using namespace engine;

namespace {

class SpaCanvasTest : public spa_test::SpaSceneTest {
protected:
    // Alpha of the canvas at a layer point (canvas row 0 is its top edge).
    int alphaAt(Vec2 p) const {
        Image img = spa->canvas().canvas()->newImage();
        return int(img.pixel(int(p.x), img.height - 1 - int(p.y)) >> 24);
    }
};

TEST_F(SpaCanvasTest, OpensCoveringTheOverlayEverywhere) {
    RenderTexture* canvas = spa->canvas().canvas();
    EXPECT_EQ(canvas->getContentSize().width, 576);
    EXPECT_EQ(canvas->getContentSize().height, 1024);
    EXPECT_EQ(canvas->getTag(), 1);
    EXPECT_EQ(canvas->getLocalZOrder(), 3);
    EXPECT_EQ(spa->canvas().brush()->getBlendFunc(), kBlendErase);
    for (Vec2 p : {Vec2{0, 0}, Vec2{288, 512}, Vec2{575, 1023}, Vec2{282, 430}}) EXPECT_EQ(alphaAt(p), 255);
    EXPECT_EQ(spa->maskOverlay()->getFileName(), "Spa_Soap_Mask.png");
    EXPECT_LT(spa->maskOverlay()->getLocalZOrder(), canvas->getLocalZOrder());
}

struct StampCase {
    const char* name;
    int page;
    int tool;
    // Inside the brush's box at this tool's offset and outside the other's.
    Vec2 uncovered;
    Vec2 stillCovered;
    const char* maskImage;
};

class SpaStampTest : public SpaCanvasTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(SpaStampTest, StampLiesAtTheToolsOffsetFromTheFinger) {
    const StampCase& c = GetParam();
    goToPage(c.page);
    pickTool(c.tool);
    EXPECT_EQ(spa->maskOverlay()->getFileName(), c.maskImage);
    // Finger (300, 600): the soap's brush box spans (252..348, 586..714),
    // a lotion's (214.5..310.5, 636..764).
    move(300, 600);
    EXPECT_EQ(alphaAt(c.uncovered), 0);
    EXPECT_EQ(alphaAt(c.stillCovered), 255);
    EXPECT_EQ(alphaAt({300, 560}), 255);  // under the finger itself
    EXPECT_EQ(spa->maskOverlay()->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, SpaStampTest,
    ::testing::Values(StampCase{"Soap", 1, 1, {330, 600}, {230, 750}, "Spa_Soap_Mask.png"},
                      StampCase{"FirstLotion", 2, 4, {230, 750}, {330, 600}, "Spa_Lotion_Mask_1.png"},
                      StampCase{"SecondLotion", 3, 7, {230, 750}, {330, 600}, "Spa_Lotion_Mask_2.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpaCanvasTest, StampsAccumulateUntilASnapshotClosesThem) {
    pickTool(1);
    move(100, 300);
    move(400, 800);
    EXPECT_EQ(alphaAt({100, 350}), 0);
    EXPECT_EQ(alphaAt({400, 850}), 0);
    EXPECT_EQ(alphaAt({250, 600}), 255);  // nothing drawn between the two moves
    spa->clearTexture();
    EXPECT_EQ(alphaAt({100, 350}), 255);
    EXPECT_EQ(alphaAt({400, 850}), 255);
}

TEST_F(SpaCanvasTest, StampOverTheEdgeIsClipped) {
    pickTool(1);
    move(10, 1000);  // brush centre (10, 1050): mostly off the canvas
    EXPECT_EQ(alphaAt({5, 1020}), 0);
    EXPECT_EQ(alphaAt({100, 1020}), 255);
}

TEST_F(SpaCanvasTest, MaskSoundFollowsTheFaceButPaintingDoesNot) {
    pickTool(1);
    move(500, 800);  // off the face: paints, no loop
    EXPECT_EQ(alphaAt({500, 850}), 0);
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 0);
    move(280, 420);
    move(281, 420);
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 1);  // once per stroke
    move(500, 800);
    EXPECT_EQ(VocalSoundFlag, 0);
    move(280, 420);
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 2);
}

TEST_F(SpaCanvasTest, PadComingOffRedrawsTheFaceWithoutItsDarkSpot) {
    // The canvas holds a picture of the face; the dark spot under a pad must
    // leave that picture when the pad falls, not only the live scene.
    goToPage(4);
    layPad(true);
    const Vec2 spot = centreOf(spa->leftPad().darkSpot);
    auto pixelAt = [&](Vec2 p) {
        Image img = spa->canvas().canvas()->newImage();
        return img.pixel(int(p.x), img.height - 1 - int(p.y));
    };
    const std::uint32_t withSpot = pixelAt(spot);
    pickTool(11);
    stroke({500, 300}, 1);  // the tweezers ask the pads off
    seconds(0.2);
    ASSERT_FALSE(spa->leftPad().darkSpot->isVisible());
    const std::uint32_t afterFall = pixelAt(spot);
    EXPECT_NE(afterFall, withSpot);
    spa->clearTexture();
    EXPECT_EQ(afterFall, pixelAt(spot));  // what a fresh picture shows
    lift();
}

}  // namespace
