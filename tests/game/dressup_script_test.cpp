// Level 10 through the real executable, in the same run as level 9: a play
// recorded in the fixture (the make-up's five completing choices, the next
// button, the level map's level 10, dressing, photo mode, the camera, the
// next button) is replayed after reaching the make-up from the home screen.
#include <gtest/gtest.h>

#include <string>

#include "dressup/DressUpScene.h"
#include "engine/base/FileUtils.h"
#include "engine/render/PngCodec.h"
#include "makeup_scene_fixture.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;

namespace {

class DressUpScriptTest : public makeup_test::MakeUpSceneTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        MakeUpSceneTest::SetUp();
    }
    void dragDown(float x, float fromY, float toY, int moves) {
        down(x, fromY);
        for (int k = 1; k <= moves; ++k) move(x, fromY + (toY - fromY) * float(k) / float(moves));
        up(x, toY);
    }
};

TEST_F(DressUpScriptTest, DressedAfterTheMakeUpPhotographedAndHomeSavingNothing) {
    open();
    startRecording();
    completeLevel();
    seconds(0.6);
    // The level map: its glide, then up to level 10.
    Level_Screen* map = layer<Level_Screen>();
    ASSERT_NE(map, nullptr);
    seconds(5.6);
    dragDown(384, 900, 200, 20);
    seconds(0.2);
    tapNode(map->levelButton(10));
    seconds(1.6);
    DressUpScene* dress = layer<DressUpScene>();
    ASSERT_NE(dress, nullptr);
    ASSERT_EQ(dress->faceLayer(DressUpScene::kLips)->getFileName(), "dressup_lips_2.png");

    // A dress from the second panel page, then tinted shoes.
    tapNode(dress->categoryButton(dressup::kDress));
    tapNode(dress->thumbPanel().downArrow());
    tapNode(dress->thumbPanel().thumbnail(dressup::kDress, 5));
    tapNode(dress->pageDownArrow());
    tapNode(dress->categoryButton(dressup::kShoes));
    tapNode(dress->thumbPanel().thumbnail(dressup::kShoes, 3));
    Rect slider = dress->hueSlider()->getWorldBoundingBox();
    dragDown(slider.midX(), slider.midY(), slider.minY() + 20, 10);
    const float shoeHue = ShoeFlagColor;
    ASSERT_GT(shoeHue, 3.5f);
    tapNode(dress->doneButton());
    seconds(0.5);
    tapNode(dress->cameraButton());
    seconds(0.5);
    const Vec2 home = centreOf(dress->homeButton());

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 9);
    const std::string none = tempDir() + "/none";
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", none, "--script", "-"});
    game.send(std::string(makeup_test::kToLevelNine) + recordedScript() + "dump -\ntap " + std::to_string(home.x) + " " +
              std::to_string(home.y) + "\nwait 1\nquit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    const std::string& t = game.err;
    size_t unlock = t.find("trace: store set UNLOCK_LVL_10_KEY 1");
    ASSERT_NE(unlock, std::string::npos) << "level 9 not completed";
    size_t dressUp = t.find("trace: scene DressUpScene", unlock);
    ASSERT_NE(dressUp, std::string::npos) << "never reached level 10";
    size_t saved = t.find("trace: host SaveImageAndroidJNI (Z)V true", dressUp);
    ASSERT_NE(saved, std::string::npos);
    const std::string picture = FileUtils::join(data, "Image_Save.png");
    size_t written = t.find("trace: picture " + picture + " 576x1024", dressUp);
    EXPECT_LT(written, saved);
    EXPECT_NE(t.find("trace: scene HelloWorld", saved), std::string::npos);
    EXPECT_EQ(t.find("trace: store set", dressUp), std::string::npos);

    // The make-up's choices and tints on her face, the outfit as dressed.
    for (const char* shown : {R"("image":"dressup_lips_2.png")", R"("image":"dressup_eye_shadow_2.png")",
                              R"("image":"dressup_blush_2.png")", R"("image":"dressup_erring_2.png")",
                              R"("image":"dressup_necklace_2.png")", R"("image":"dressup_dress_5.png")",
                              R"("image":"dressup_shoes_3.png")", R"("hue":0.2,"children")"})
        EXPECT_NE(game.out.find(shown), std::string::npos) << shown;

    Image image;
    std::string error;
    ASSERT_TRUE(decodePngFile(picture, image, error)) << error;
    EXPECT_EQ(image.width, 576);
    EXPECT_EQ(image.height, 1024);
}

}  // namespace
