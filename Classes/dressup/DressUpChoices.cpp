// Dressing: the touch routing, the two CategoryPages, opening a category in
// the side panel with the slider for its tint, and picking an item with its
// feedback.
#include "dressup/DressUpScene.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;
using namespace dressup;

namespace {
constexpr Vec2 kParked{50000, 50000};
constexpr Vec2 kSliderShown{640, 512};
constexpr int kDim = 100;
constexpr int kBright = 255;
}  // namespace

bool DressUpScene::onTouchBegan(Touch& touch) {
    // Every test runs on every touch, each on its target as it stands then:
    // parked targets lie where no touch reaches.
    touchHead(touch);
    auto hit = [this](const Node* n) { return n->getBoundingBox().containsPoint(TouchPoint); };
    // The photo-mode buttons, then the done button, each after its press pulse.
    const struct {
        Sprite* button;
        float pulse;
        void (DressUpScene::*run)();
    } pressed[] = {{Camera, 1.1f, &DressUpScene::Camera_Method},
                   {Next, 1.1f, &DressUpScene::goHome},
                   {BackgroundButton, 0.9f, &DressUpScene::changeBackground},
                   {Share, 1.1f, &DressUpScene::Share_Method},
                   {Done, 1.1f, &DressUpScene::Done_Method}};
    for (const auto& b : pressed)
        if (hit(b.button)) {
            b.button->runAction(pressPulse(sx_, sy_, b.pulse));
            (this->*b.run)();
        }
    if (hit(PageDown)) categoryPageTapped(2);
    if (hit(PageUp)) categoryPageTapped(1);
    for (int c : kOrder)
        if (hit(CategoryButton[std::size_t(c)])) categoryTapped(c);
    if (hit(Panel.downArrow())) Panel.pageDown();
    if (hit(Panel.upArrow())) Panel.pageUp();
    Panel.pickThumbnails(TouchPoint, [this](int c, int item) { itemPicked(c, item); });
    return true;
}

void DressUpScene::showCategoryPage(int page) {
    for (int c : kColumn) {
        const CategoryRow& row = kRows[std::size_t(c)];
        CategoryButton[std::size_t(c)]->setPosition(row.page == page ? at(65, row.slotY) : at(kParked));
    }
}

void DressUpScene::categoryPageTapped(int page) {
    HueSlider->setPosition(at(kParked));
    Sprite* tapped = page == 2 ? PageDown : PageUp;
    tapped->runAction(pressPulse(sx_, sy_, 0.9f));
    // The arrow to the page now shown dims; it still answers, and then
    // only closes the open category.
    tapped->setOpacity(kDim);
    (page == 2 ? PageUp : PageDown)->setOpacity(kBright);
    showCategoryPage(page);
    Panel.setOpenCategory(0);
    Panel.slideOut();
    Panel.parkThumbnails();
}

void DressUpScene::categoryTapped(int c) {
    const CategoryRow& row = kRows[std::size_t(c)];
    if (row.hueTarget) {
        HueTarget = row.hueTarget;
        HueSlider->setPosition(at(kSliderShown));
        // Through valueChanged: the part gets its stored angle again.
        HueSlider->setValue(*row.stored);
    } else {
        // HueTarget keeps the last tinted part; the parked slider cannot move.
        HueSlider->setPosition(at(kParked));
    }
    CategoryButton[std::size_t(c)]->runAction(pressPulse(sx_, sy_, 1.1f));
    Panel.setOpenCategory(c);
    Panel.slideIn();
    Panel.showPage(1);
}

void DressUpScene::itemPicked(int c, int item) {
    const CategoryRow& row = kRows[std::size_t(c)];
    Sprite* layer = Item[std::size_t(c)];
    if (row.reveal == Reveal::BeforeSwap) layer->setVisible(true);
    layer->setTexture(numberedName(row.items, item));
    if (row.reveal == Reveal::AfterSwap) layer->setVisible(true);
    itemFeedback(c);
    // A new item starts from the slider's lowest finger value.
    if (row.hueTarget) HueSlider->setValue(hue_slider::kStart);
}

void DressUpScene::itemFeedback(int c) {
    const Feedback& f = kRows[std::size_t(c)].feedback;
    playEffect(f.sound);
    Vocal_Sound();
    for (int k = 0; k < f.count; ++k) {
        ParticleSystem* p = ParticleSystem::create(f.particles);
        p->setPosition(at(f.spots[std::size_t(k)]));
        p->setScale(sy_);
        addChild(p, 100);
    }
}
