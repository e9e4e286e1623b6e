// Opening a category and choosing its items, with the feedback of a choice.
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "makeup/MakeUpCategories.h"
#include "makeup/MakeUpScene.h"
#include "shell/ScreenActions.h"

using namespace engine;
using makeup::kRows;

namespace {
constexpr Vec2 kSliderShown{100, 512};
constexpr Vec2 kHairParticle{384, 512};
}  // namespace

void MakeUpScene::addParticles(const char* file, Vec2 design, float scale) {
    ParticleSystem* p = ParticleSystem::create(file);
    p->setPosition(at(design));
    p->setScale(scale);
    addChild(p, 100);
}

void MakeUpScene::categoryTapped(int c) {
    const makeup::CategoryRow& row = kRows[c];
    if (row.hueTarget) {
        HueTarget = row.hueTarget;
        HueSlider->setPosition(at(kSliderShown));
        // Through valueChanged: the part gets its stored angle again.
        HueSlider->setValue(*row.hue);
    } else {
        Slider_OUT();
    }
    CategoryButton[std::size_t(c)]->runAction(jellySquash(sx_, sy_));
    if (c == kHair) {
        addParticles("Hair_Plist.plist", kHairParticle, 0.8f * sy_);
    } else {
        for (int k = 0; k < row.tapParticles; ++k) addParticles("cleanParticles_small.plist", row.spots[std::size_t(k)], 1);
    }
    Tool_Sound();
    Panel.setOpenCategory(c);
    SideDeskIn();
    Panel.showPage(1);
}

void MakeUpScene::itemTapped(int c, int item) {
    // The open-eyes eyelash cannot be changed while the lids are shut.
    if (c == kEyelash && eyesClosed()) return;
    const makeup::CategoryRow& row = kRows[c];
    Panel.thumbnail(c, item)->runAction(jellySquash(sx_, sy_));
    Sprite* layer = Face[std::size_t(c)];
    if (row.shownByChoice) layer->setVisible(true);
    if (c == kEyelash) ClosedEyelash->setTexture(numberedName("makeup_close_eyelash_", item));
    layer->setTexture(numberedName(row.items, item));
    choiceFeedback(c);
    *row.bridge = item;
    // A new item starts from the slider's lowest finger value.
    if (row.hueTarget) HueSlider->setValue(hue_slider::kStart);
}

void MakeUpScene::choiceFeedback(int c) {
    const makeup::CategoryRow& row = kRows[c];
    if (row.completes) {
        DoneFlag[std::size_t(c)] = 1;
        COMPLETE_METHOD();
    }
    if (row.hueTarget) {
        HueTarget = row.hueTarget;
        Slider_IN();
    }
    Vocal_Sound();
    CategoryButton[std::size_t(c)]->runAction(
        Sequence::create({RotateBy::create(0.1f, 10), RotateBy::create(0.1f, -20), RotateBy::create(0.1f, 10)}));
    if (c == kHair) {
        addParticles("Hair_Plist.plist", kHairParticle, 0.8f * sy_);
        return;
    }
    // All emitters are in the scene before the first one moves; they start
    // right under the finger.
    ParticleSystem* made[2] = {};
    for (int k = 0; k < row.sparkles; ++k) {
        made[k] = ParticleSystem::create("Star_Flow.plist");
        made[k]->setPosition(SparkleStart);
        made[k]->setScale(sy_);
        addChild(made[k], 100);
    }
    for (int k = 0; k < row.sparkles; ++k)
        made[k]->runAction(Sequence::create(
            {MoveTo::create(0.5f, at(row.flights[std::size_t(k)])), DelayTime::create(0.5f), RemoveSelf::create()}));
}
