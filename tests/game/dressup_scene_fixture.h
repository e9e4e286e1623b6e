#pragma once
// The dress-up scene driven headless with a player's taps: CategoryPages by
// their arrows, categories by their buttons, items by their thumbnails, and
// the photo-mode buttons.
#include <gtest/gtest.h>

#include <vector>

#include "dressup/DressUpScene.h"
#include "engine/base/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "support/GameTest.h"

namespace dressup_test {

using engine::Sprite;
using engine::Vec2;
namespace d = dressup;

class DressUpSceneTest : public testing_support::GameTest {
protected:
    DressUpScene* scene = nullptr;

    // Builds the scene. The slider gets real proportions (a 400 x 30 track)
    // instead of the square placeholder, which would reach over the panel.
    void open() {
        testing_support::writeOpaquePng(engine::FileUtils::join(tempDir(), "hue_slider.png"), 400, 30);
        testing_support::writeOpaquePng(engine::FileUtils::join(tempDir(), "hue_slider_scroll_btn_sel.png"), 40, 40);
        director().runWithScene(DressUpScene::createScene());
        scene = layer<DressUpScene>();
        ASSERT_NE(scene, nullptr);
    }

    float sx() const { return scene->screenRatio().x; }
    Vec2 at(float x, float y) const { return {x * sx(), y}; }
    Vec2 at(Vec2 design) const { return at(design.x, design.y); }

    void showPageOf(int c) {
        if (d::kRows[std::size_t(c)].page == 2)
            tapNode(scene->pageDownArrow());
        else
            tapNode(scene->pageUpArrow());
    }
    void openCategory(int c) {
        showPageOf(c);
        tapNode(scene->categoryButton(c));
    }
    // Opens the category when it is not open, turns the panel to the item's
    // page and taps the item.
    void choose(int c, int item) {
        if (scene->openCategory() != c) openCategory(c);
        const int page = (item - 1) / 3;
        while (scene->thumbPanel().page() < page) tapNode(scene->thumbPanel().downArrow());
        while (scene->thumbPanel().page() > page) tapNode(scene->thumbPanel().upArrow());
        tapNode(scene->thumbPanel().thumbnail(c, item));
    }
    // A point on the shown slider at fraction f of its track from the top.
    Vec2 onSlider(float f) const {
        engine::Rect box = scene->hueSlider()->getWorldBoundingBox();
        return {box.midX(), box.maxY() - f * box.size.height};
    }
    void dragSlider(float from, float to) {
        Vec2 a = onSlider(from), b = onSlider(to);
        down(a.x, a.y);
        move(b.x, b.y);
        up(b.x, b.y);
    }
    void enterPhotoMode() {
        tapNode(scene->doneButton());
        seconds(0.5);  // the press pulse
    }
    std::vector<engine::ParticleSystem*> particles() const {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* c : scene->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) out.push_back(p);
        return out;
    }
    std::string picturePath() const { return engine::FileUtils::join(tempDir(), "Image_Save.png"); }
};

}  // namespace dressup_test
