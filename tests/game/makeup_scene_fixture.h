#pragma once
// The make-up scene driven headless with a player's taps: desk pages by
// arrow, categories by their buttons, items by their thumbnails.
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "makeup/MakeUpScene.h"
#include "shell/GameState.h"
#include "support/GameTest.h"

namespace makeup_test {

using engine::Sprite;
using engine::Vec2;
using C = MakeUpScene::Category;

class MakeUpSceneTest : public testing_support::GameTest {
protected:
    MakeUpScene* scene = nullptr;

    // Builds the scene; with `sliderImages` the slider gets real proportions
    // (a 400 x 30 track) instead of the square placeholder.
    void open(bool sliderImages = false) {
        if (sliderImages) {
            testing_support::writeOpaquePng(engine::FileUtils::join(tempDir(), "hue_slider.png"), 400, 30);
            testing_support::writeOpaquePng(engine::FileUtils::join(tempDir(), "hue_slider_scroll_btn_sel.png"), 40, 40);
        }
        director().runWithScene(MakeUpScene::createScene());
        scene = layer<MakeUpScene>();
        ASSERT_NE(scene, nullptr);
    }

    float sx() const { return scene->screenRatio().x; }
    Vec2 at(float x, float y) const { return {x * sx(), y}; }

    void tapArrow(bool next) {
        tapNode(next ? scene->nextArrow() : scene->prevArrow());
        seconds(1.1);  // the slide and its input pause
    }
    void goToPage(int page) {
        while (scene->deskPage() < page) tapArrow(true);
        while (scene->deskPage() > page) tapArrow(false);
    }
    void openCategory(int c) {
        goToPage(deskPageOf(c));
        tapNode(scene->categoryButton(c));
    }
    static int deskPageOf(int c) {
        static const int pages[10] = {0, 0, 0, 1, 2, 2, 3, 3, 4, 4};
        return pages[c];
    }
    void waitEyesOpen() {
        while (scene->eyesClosed()) frames(1);
    }
    // Opens the category when it is not open, turns the panel to the item's
    // page and taps the item.
    void choose(int c, int item) {
        if (scene->thumbPanel().openCategory() != c) openCategory(c);
        const int page = (item - 1) / 3;
        while (scene->thumbPanel().page() < page) tapNode(scene->thumbPanel().downArrow());
        while (scene->thumbPanel().page() > page) tapNode(scene->thumbPanel().upArrow());
        if (c == C::kEyelash) waitEyesOpen();
        tapNode(scene->thumbPanel().thumbnail(c, item));
    }
    // A point on the shown slider at fraction f of its track from the top.
    Vec2 onSlider(float f) const {
        engine::Rect box = scene->hueSlider()->getWorldBoundingBox();
        return {box.midX(), box.maxY() - f * box.size.height};
    }
    // The level finished as a player would: lips, eye shadow, blush,
    // earrings and necklace each given item 2, then the next button.
    void completeLevel() {
        for (int c : {C::kLips, C::kEyeShadow, C::kBlush, C::kEarrings, C::kNecklace}) choose(c, 2);
        ASSERT_EQ(UNLOCK_LVL_10, 1);
        tapNode(scene->nextButton());
    }
    // The whole level recorded for the executable, through the next button
    // and its fade.
    std::string levelPlay() {
        open();
        startRecording();
        completeLevel();
        seconds(1);
        return recordedScript();
    }
    std::vector<engine::ParticleSystem*> particles() const {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* c : scene->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) out.push_back(p);
        return out;
    }
};

}  // namespace makeup_test
