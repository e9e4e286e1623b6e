#pragma once
// Levels 9 and 10 played in one run as a player would: the make-up's five
// completing choices and its next button, the level map's level 10, a dress
// from the second panel page, tinted shoes, photo mode and the camera.
#include <gtest/gtest.h>

#include <string>

#include "dressup/DressUpScene.h"
#include "makeup_scene_fixture.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"

namespace makeup_test {

class MakeUpThenDressUpTest : public MakeUpSceneTest {
protected:
    // Where the dress-up's home button stands once the picture is taken.
    engine::Vec2 dressUpHome;

    void dragDown(float x, float fromY, float toY, int moves) {
        down(x, fromY);
        for (int k = 1; k <= moves; ++k) move(x, fromY + (toY - fromY) * float(k) / float(moves));
        up(x, toY);
    }
    // Both levels recorded for the executable, up to the picture taken.
    std::string levelsNineAndTenPlay() {
        open();
        startRecording();
        completeLevel();
        seconds(0.6);
        // The level map: its glide, then up to level 10.
        Level_Screen* map = layer<Level_Screen>();
        EXPECT_NE(map, nullptr);
        if (!map) return "";
        seconds(5.6);
        dragDown(384, 900, 200, 20);
        seconds(0.2);
        tapNode(map->levelButton(10));
        seconds(1.6);
        DressUpScene* dress = layer<DressUpScene>();
        EXPECT_NE(dress, nullptr);
        if (!dress) return "";
        EXPECT_EQ(dress->faceLayer(DressUpScene::kLips)->getFileName(), "dressup_lips_2.png");

        tapNode(dress->categoryButton(dressup::kDress));
        tapNode(dress->thumbPanel().downArrow());
        tapNode(dress->thumbPanel().thumbnail(dressup::kDress, 5));
        tapNode(dress->pageDownArrow());
        tapNode(dress->categoryButton(dressup::kShoes));
        tapNode(dress->thumbPanel().thumbnail(dressup::kShoes, 3));
        engine::Rect slider = dress->hueSlider()->getWorldBoundingBox();
        dragDown(slider.midX(), slider.midY(), slider.minY() + 20, 10);
        EXPECT_GT(ShoeFlagColor, 3.5f);
        tapNode(dress->doneButton());
        seconds(0.5);
        tapNode(dress->cameraButton());
        seconds(0.5);
        dressUpHome = centreOf(dress->homeButton());
        return recordedScript();
    }
    // After the play: the dress-up dumped, then its home button tapped.
    std::string dumpThenHome() const {
        return "dump -\ntap " + std::to_string(dressUpHome.x) + " " + std::to_string(dressUpHome.y) + "\nwait 1\n";
    }
};

// In a dump of the dress-up after that play: the make-up's choices and
// tints on her face, the outfit as dressed.
inline void expectDressedAsPlayed(const std::string& dump) {
    for (const char* shown : {R"("image":"dressup_lips_2.png")", R"("image":"dressup_eye_shadow_2.png")",
                              R"("image":"dressup_blush_2.png")", R"("image":"dressup_erring_2.png")",
                              R"("image":"dressup_necklace_2.png")", R"("image":"dressup_dress_5.png")",
                              R"("image":"dressup_shoes_3.png")", R"("hue":0.2,"children")"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown;
}

// In the executable's trace: the dress-up's picture written at the window's
// size into the data directory before the host is asked to save it, then
// the home screen, and nothing stored from the dress-up on.
inline void expectPictureSavedThenHome(const std::string& trace, const std::string& picture) {
    const size_t dressUp = trace.find("trace: scene DressUpScene");
    ASSERT_NE(dressUp, std::string::npos) << "never reached level 10";
    const size_t saved = trace.find("trace: host SaveImageAndroidJNI (Z)V true", dressUp);
    ASSERT_NE(saved, std::string::npos);
    const size_t written = trace.find("trace: picture " + picture + " 576x1024", dressUp);
    EXPECT_LT(written, saved);
    EXPECT_NE(trace.find("trace: scene HelloWorld", saved), std::string::npos);
    EXPECT_EQ(trace.find("trace: store set", dressUp), std::string::npos);
}

}  // namespace makeup_test
