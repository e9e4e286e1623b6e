// The make-up desk: nine category buttons on five pages, paged by two
// arrows with a bouncing slide; every accepted slide closes the side panel,
// parks the slider and pauses the scene's input for 1 s.
#include "engine/actions/Actions.h"
#include "makeup/MakeUpCategories.h"
#include "makeup/MakeUpScene.h"

using namespace engine;
using makeup::kRows;

namespace {

struct ButtonMove {
    int category;
    Vec2 to;
};
using C = MakeUpScene::Category;

// Slide n (1..4) forward from page n - 1 to page n, and back again.
const std::vector<ButtonMove> kForward[5] = {
    {},
    {{C::kHair, {-780, 80}}, {C::kEyes, {-500, 70}}, {C::kEyeShadow, {350, 70}}},
    {{C::kEyeShadow, {-650, 70}}, {C::kEyelash, {210, 120}}, {C::kEyebrow, {515, 60}}},
    {{C::kEyelash, {-790, 120}}, {C::kEyebrow, {-455, 60}}, {C::kBlush, {240, 110}}, {C::kLips, {545, 80}}},
    {{C::kBlush, {-760, 110}}, {C::kLips, {-455, 80}}, {C::kEarrings, {250, 110}}, {C::kNecklace, {545, 80}}},
};
const std::vector<ButtonMove> kBack[5] = {
    {},
    {{C::kHair, {220, 80}}, {C::kEyes, {500, 70}}, {C::kEyeShadow, {1200, 70}}},
    {{C::kEyeShadow, {350, 70}}, {C::kEyelash, {1200, 120}}, {C::kEyebrow, {1200, 60}}},
    {{C::kEyelash, {210, 120}}, {C::kEyebrow, {515, 60}}, {C::kBlush, {1200, 110}}, {C::kLips, {1200, 80}}},
    {{C::kBlush, {240, 110}}, {C::kLips, {545, 80}}, {C::kEarrings, {1200, 110}}, {C::kNecklace, {1200, 80}}},
};

constexpr int kPrevAtStart = 50;
constexpr int kDim = 100;
constexpr int kBright = 255;

}  // namespace

void MakeUpScene::buildDesk() {
    NextArrow = addSprite("Next_Arrow.png", {714, 75}, 11);
    PrevArrow = addSprite("Prev_Arrow.png", {55, 75}, 11);
    PrevArrow->setOpacity(kPrevAtStart);
    for (int c = 1; c <= kCategories; ++c) CategoryButton[std::size_t(c)] = addSprite(kRows[c].button, kRows[c].buttonBuilt, 10);
}

void MakeUpScene::slideButtons(int n, bool forward) {
    Touch_Pause(1.0f);
    for (const ButtonMove& m : (forward ? kForward : kBack)[n])
        CategoryButton[std::size_t(m.category)]->runAction(EaseBackOut::create(MoveTo::create(1.0f, at(m.to))));
}

void MakeUpScene::Remove_Phase(int n) { slideButtons(n, true); }
void MakeUpScene::Return_Phase(int n) { slideButtons(n, false); }

void MakeUpScene::Remove_Thumb() {
    Panel.setOpenCategory(0);
    Panel.parkThumbnails();
}

void MakeUpScene::pulseArrow(Sprite* arrow) {
    // Ends on one scale for both axes, not the (sx, sy) of the build.
    const float k = (sx_ + sy_) / 2;
    arrow->runAction(Sequence::create({ScaleTo::create(0.1f, 1.2f * k), ScaleTo::create(0.1f, k)}));
}

void MakeUpScene::nextArrowTapped() {
    Slider_OUT();
    Tool_Sound();
    ++DeskPage;
    pulseArrow(NextArrow);
    if (DeskPage < 1 || DeskPage >= kDeskPages) {
        DeskPage = kDeskPages - 1;
        return;
    }
    Remove_Phase(DeskPage);
    Remove_Thumb();
    SideDeskOut();
    if (DeskPage == 1) PrevArrow->setOpacity(kBright);
    if (DeskPage == kDeskPages - 1) NextArrow->setOpacity(kDim);
}

void MakeUpScene::prevArrowTapped() {
    Slider_OUT();
    Tool_Sound();
    --DeskPage;
    pulseArrow(PrevArrow);
    if (DeskPage < 0 || DeskPage > kDeskPages - 2) {
        DeskPage = 0;
        return;
    }
    Return_Phase(DeskPage + 1);
    Remove_Thumb();
    SideDeskOut();
    if (DeskPage == 0) PrevArrow->setOpacity(kDim);
    if (DeskPage == kDeskPages - 2) NextArrow->setOpacity(kBright);
}
