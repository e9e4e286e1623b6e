// The hand-wash scene's build: the hands with their ten nails and coats,
// the lather, shines, milk and cream layers, the three-page desk with its
// tools, the clock, the hint hand and the chrome.
#include "care/HandWashScene.h"

#include "care/CareChrome.h"
#include "engine/actions/Actions.h"
#include "shell/ScreenActions.h"

using namespace engine;

namespace {
// The left arrow touches its spot with its bottom right corner and the right arrow with its bottom
// left one, so both pictures lie on the outer side of what they point at.
constexpr Vec2 kLeftArrowAnchor{1, 0};
constexpr Vec2 kRightArrowAnchor{0, 0};
// A waiting place far off the screen for held pictures and probes. It goes through addSprite in
// design units, and the shower, towel and cleaner also take it as their rest position.
constexpr Vec2 kToolWait{5000, 5000};
constexpr Vec2 kFarAway{5000000, 5000000};

// Numbered from 1 like the nails, so entry 0 is a filler. Nails 1 to 5 lie on the left hand and 6
// to 10 on the right, split by the centre line at x 384.
constexpr Vec2 kFingerSpot[11] = {{},         {108, 393}, {173, 328}, {226, 316}, {285, 343}, {359, 492},
                                  {406, 498}, {490, 357}, {551, 332}, {603, 350}, {664, 418}};
constexpr Vec2 kWaterShine[5] = {{}, {222, 724}, {222, 612}, {582, 687}, {511, 614}};
// 1024 above their places on the hands, until the hands come back from the milk.
constexpr Vec2 kMilkOverlay[5] = {{}, {200, 1618}, {267, 1685}, {493, 1668}, {585, 1607}};
// Entries 1 to 4 belong to the left hand, 5 and 6 to the right; buildNailCare relies on this split
// when it chooses the arrows.
constexpr Vec2 kDirtyNail[7] = {{}, {105, 392}, {224, 314}, {281, 342}, {361, 485}, {550, 330}, {602, 346}};
// The fingers of the six dirty nails.
constexpr int kDirtyFinger[7] = {0, 1, 3, 4, 5, 8, 9};

// The desk page of an icon, counted from 1, and its place in design units while that page is on
// show.
struct DeskPlace {
    int page;
    Vec2 place;
};
constexpr DeskPlace kShampooDesk{1, {250, 120}};
constexpr DeskPlace kShowerDesk{1, {500, 120}};
constexpr DeskPlace kTowelDesk{2, {250, 80}};
constexpr DeskPlace kCleanerDesk{2, {500, 120}};
constexpr DeskPlace kCreamDesk{3, {200, 120}};
constexpr DeskPlace kShinerDesk{3, {384, 120}};
constexpr DeskPlace kFirstPolishDesk{3, {550, 80}};
constexpr DeskPlace kApplicatorDesk{3, {600, 80}};

}  // namespace

Scene* HandWashScene::createScene() { return sceneHolding<HandWashScene>(); }

// The repeating pulse that marks the tool to use next. It is started through Pulses so that
// stopPulse can end it without touching a page slide on the same icon.
void HandWashScene::pulse(Sprite* icon) { Pulses.start(icon, pulseForever(sx_, sy_, 1.1f, 0.4f)); }

bool HandWashScene::init() {
    if (!Layer::init()) return false;
    listenForKeys();
    CareStep = 1;
    ActiveTool = 0;
    // 1 means that the praise is still to come. The checks that play it can be requested several
    // times, and the flag lets it through once.
    TowelPraisePending = NailPraisePending = 1;
    listenForTouches();
    // The builders place and scale by the screen values, so the screen is read before any of them
    // runs.
    readScreen();

    ColumnPagerStyle desk;
    desk.pageCount = 3;
    Pager.configure(desk, screenRatio());
    buildHands();
    buildWashing();
    buildSoak();
    buildNailCare();
    buildCream();
    buildManicure();
    Clock.build(this, screenRatio(), 50);
    Pager.buildArrows(this);
    Hint.attach(addSprite("Hint_Hand.png", kFarAway, 50, {0.1f, 0.9f}), sx_, sy_);
    buildNextButton(careChainNextButton());
    buildChrome(tapSoundChrome(), &HandWashScene::createScene);
    // Must follow the builders: it hands the pager the desk icons they create, and before that
    // those pointers are null.
    defineTools();
    return true;
}

void HandWashScene::buildHands() {
    Background = addSprite("HSpa_BG.png", {384, 512}, 0);
    Hands = addSprite("HSpa_Body.png", {382, 667}, 2);
    // Every nail picture shares the hands' frame, so it sits in their
    // unscaled local space; the shiner is drawn above the polish.
    const Vec2 nailFrame{319.5f, 368};
    Coats.configure(this, {"Flower_Sound.mp3", "Flower_Sound.mp3"});
    for (int n = 1; n <= 10; ++n) {
        Sprite* layers[3];
        const char* images[3] = {"HSpa_Nail_", "HSpa_Polish_", "HSpa_Shiner_"};
        for (int i = 0; i < 3; ++i) {
            layers[i] = Sprite::create(numberedName(images[i], n));
            layers[i]->setPosition(nailFrame);
            if (i > 0) layers[i]->setOpacity(0);
            // All three share z 0, so the order of adding decides the drawing: nail, then polish,
            // then shiner. As children of Hands they travel with the hands during the soak; the
            // dirty nails are children of the scene and have to be moved separately.
            Hands->addChild(layers[i], 0);
        }
        NailPolish[n] = layers[1];
        NailShiner[n] = layers[2];
        // At z -1 the dot lies under the background at 0, so it can serve as a touch area without
        // being seen. The probes and targets of the other tools are built the same way.
        NailDot[n] = addSprite("dottttttt.png", kFarAway, -1);
        NailDot[n]->setScale(0.5f * sx_, 0.5f * sy_);
        Coats.add(NailDot[n], NailShiner[n], NailPolish[n]);
    }
    for (int n = 1; n <= 10; ++n) NailDot[n]->setPosition(at(kFingerSpot[n]));
    Dust[kLeft] = addSprite("HS_Dust_1.png", {208.288208f, 655.763855f}, 3);
    Dust[kRight] = addSprite("HS_Dust_2.png", {581.674927f, 681.721252f}, 3);
    DeskPanel = addSprite("Desk_Panel.png", {384, 0}, 10, {0.5f, 0});
}

void HandWashScene::buildWashing() {
    Shampoo.desk = addSprite("HS_Tool_Desk_1.png", kShampooDesk.place, 11);
    // The chain starts at CareStep 1, so the shampoo is the one icon that pulses from the
    // beginning.
    pulse(Shampoo.desk);
    Shampoo.held = addSprite("HS_Tool_Desk_1.png", kToolWait, 50, {0, 1});
    Shampoo.probe = addSprite("dottttttt.png", kToolWait, -1);
    Bubble[kLeft] = addSprite("HS_Bubble_1.png", {210.284912f, 657.76062f}, 5);
    Bubble[kRight] = addSprite("HS_Bubble_2.png", {544.735596f, 668.742554f}, 5);
    // The bubbles shrink to scale 0 below and cover no area until they grow, while these sprites
    // keep their full box at nearly the same spot.
    HandTarget[kLeft] = addSprite("dott_sprite.png", {210, 658}, -1);
    HandTarget[kRight] = addSprite("dott_sprite.png", {545, 668}, -1);
    ShampooArrow[kLeft] = addSprite("Arrow_Left.png", {210, 658}, 5, kLeftArrowAnchor);
    ShampooArrow[kRight] = addSprite("Arrow_Right.png", {545, 668}, 5, kRightArrowAnchor);
    for (Hand h : {kLeft, kRight}) {
        Bubble[h]->setScale(0);
        Bubble[h]->setOpacity(0);
        ShampooArrow[h]->setVisible(false);
    }

    Shower.desk = addSprite("HS_Tool_Desk_2.png", kShowerDesk.place, 11, {0.92f, 0.9f});
    Shower.held = addSprite("HS_Tool_Desk_2.png", kToolWait, 50, {0.92f, 0.9f});
    // The water waits at a spot in screen units, whatever the ratio.
    Spray.build(this, {2000, 2000}, {sx_, sx_}, 10);
    Shower.probe = addSprite("dottttttt.png", kToolWait, -1);
    for (int k = 1; k <= 4; ++k) {
        // The shines start transparent and stay over the washed hands until setBowl hides them.
        WaterShine[k] = addSprite(numberedName("HS_Water_", k), kWaterShine[k], 5);
        WaterShine[k]->setOpacity(0);
    }
}

void HandWashScene::buildSoak() {
    // Starts at z 7, above the hands at 2, so that it passes over them while it is dragged;
    // setBowl moves it below them.
    Bowl = addSprite("HS_Milk_Bowl.png", {700, 900}, 7, {0.2f, 0.2f});
    Bowl->setVisible(false);
    Milk = addSprite("HS_Milk.png", {384, 512}, 9);
    Milk->setVisible(false);
    // Stands at the design centre, the same point where setBowl finally places the bowl.
    BowlTarget = addSprite("dottttttt.png", {384, 512}, -1);
    for (int k = 1; k <= 4; ++k) MilkOverlay[k] = addSprite(numberedName("HS_Hand_Milk_", k), kMilkOverlay[k], 15);
    BowlArrow = addSprite("Arrow_Left.png", {700, 888}, 50, kLeftArrowAnchor);
    BowlArrow->setVisible(false);
    // The glide runs on from here even while the arrow is hidden, so showing the arrow later takes
    // no more than setVisible.
    BowlArrow->runAction(glideForever(at(370, 443), at(700, 888), 0.9f));
}

void HandWashScene::buildNailCare() {
    // Before the first page turn both icons stand a little off their columns.
    Towel.desk = addSprite("HS_Tool_Desk_3.png", {1018, 100}, 10);
    Towel.held = addSprite("HS_Tool_Up_3.png", kToolWait, 50);
    Towel.probe = addSprite("dottttttt.png", kToolWait, -1);
    Cleaner.desk = addSprite("HS_Tool_Desk_4.png", {1318, 120}, 10);
    Cleaner.held = addSprite("HS_Tool_Up_4.png", kToolWait, 50);
    Cleaner.probe = addSprite("dottttttt.png", kToolWait, -1);
    for (int j = 1; j <= 6; ++j) DirtyNail[j] = addSprite(numberedName("HS_Nail_Dirty_", j), kDirtyNail[j], 2);
    for (int j = 1; j <= 6; ++j) {
        const bool left = j <= 4;
        // For j 5 the finger is kDirtyFinger[5] = 8, whose spot (551, 332) lies next to the dirty
        // nail at (550, 330); j is above 4, so it gets the right arrow.
        NailArrow[j] = addSprite(left ? "Arrow_Left.png" : "Arrow_Right.png", kFingerSpot[kDirtyFinger[j]], 20,
                                 left ? kLeftArrowAnchor : kRightArrowAnchor);
        NailArrow[j]->setVisible(false);
        NailArrow[j]->runAction(pulseForever(sx_, sy_, 1.1f, 0.5f));
    }
}

void HandWashScene::buildCream() {
    // The 1 is the page on show at the start, so this page 3 icon is built in its column off the
    // screen. The shiner and both polish icons follow the same rule.
    Cream.desk = addSprite("HS_Tool_Desk_5.png", deskColumn(kCreamDesk.place, kCreamDesk.page, 1), 10);
    Cream.held = addSprite("HS_Tool_Up_5.png", kToolWait, 50);
    Cream.probe = addSprite("dottttttt.png", kToolWait, -1);
    const Vec2 spot[2] = {{214, 645}, {544, 645}};
    for (Hand h : {kLeft, kRight})
        for (int layer = 1; layer <= 3; ++layer) {
            // Pictures count from 1 and the array from 0: HS_Cream_3 is stored at index 2. The
            // layers are transparent at first, yet the box of index 0 already serves creamMoved as
            // the area where the cream can be set down.
            CreamLayer[h][layer - 1] = addSprite(numberedName("HS_Cream_", layer), spot[h], 25);
            CreamLayer[h][layer - 1]->setOpacity(0);
        }
    CreamArrow[kLeft] = addSprite("Arrow_Left.png", spot[kLeft], 25, kLeftArrowAnchor);
    CreamArrow[kRight] = addSprite("Arrow_Right.png", spot[kRight], 25, kRightArrowAnchor);
    for (Hand h : {kLeft, kRight}) CreamArrow[h]->setVisible(false);
}

void HandWashScene::buildManicure() {
    Shiner.desk = addSprite("HS_Tool_Desk_6.png", deskColumn(kShinerDesk.place, kShinerDesk.page, 1), 10);
    Shiner.held = addSprite("HS_Tool_Desk_6.png", kToolWait, 10, {0.5f, 0.2f});
    Shiner.probe = addSprite("dottttttt.png", {50000, 50000}, -1);
    // The bottle has no held picture or probe of its own; defineTools ties it to the polish tool.
    FirstPolishDesk =
        addSprite("HS_Tool_Desk_7.png", deskColumn(kFirstPolishDesk.place, kFirstPolishDesk.page, 1), 10);
    Polish.desk = addSprite("HS_Tool_Desk_7x.png", deskColumn(kApplicatorDesk.place, kApplicatorDesk.page, 1), 10);
    Polish.held = addSprite("HS_Tool_Desk_7x.png", {50000, 50000}, 10, {0.5f, 0.2f});
    Polish.probe = addSprite("dottttttt.png", {50000, 50000}, -1);
}

void HandWashScene::defineTools() {
    const std::pair<Sprite*, DeskPlace> desk[] = {
        {Shampoo.desk, kShampooDesk}, {Shower.desk, kShowerDesk},     {Towel.desk, kTowelDesk},
        {Cleaner.desk, kCleanerDesk}, {Cream.desk, kCreamDesk},       {Shiner.desk, kShinerDesk},
        {FirstPolishDesk, kFirstPolishDesk}, {Polish.desk, kApplicatorDesk}};
    // The page and place given here have to agree with those used by the builders, which is why
    // both read the same DeskPlace constants.
    for (const auto& [icon, where] : desk) Pager.addIcon(icon, where.page, where.place);

    Shampoo.heldOffset = {-50, 150};
    Shampoo.probeOffset = {-50, 130};
    // The condition is asked anew when the tool is touched and reads CareStep at that time, so a
    // tool answers in its own step alone. The lambdas hold this, and the tools are members of the
    // scene, so they do not outlive it.
    Shampoo.pickable = [this] { return CareStep == 1; };
    Shampoo.pickupSound = "Spa_Shampoo.mp3";

    Shower.heldOffset = {-40, 70};
    Shower.probeOffset = {-45, 150};
    Shower.spray = &Spray;
    Shower.sprayOffset = {-45, 135};
    Shower.heldRest = Shower.probeRest = kToolWait;
    Shower.pickable = [this] { return CareStep == 2; };
    Shower.pickupSound = "Spa_Shower.mp3";

    Towel.heldRest = Towel.probeRest = kToolWait;
    Towel.pickable = [this] { return CareStep == 3; };
    Towel.pickupSound = "Spa_Towel.mp3";

    Cleaner.hidesDesk = false;
    Cleaner.heldRest = Cleaner.probeRest = kToolWait;
    Cleaner.pickable = [this] { return CareStep == 4; };
    Cleaner.pickupSound = "Nail_Polish_S.mp3";

    Cream.heldOffset = {0, 50};
    Cream.probeOffset = {-65, 150};
    // While the cream is rubbed in, CareStep is 50, not 5, so the tube stays on the desk during
    // that part.
    Cream.pickable = [this] { return CareStep == 5; };
    Cream.pickupSound = "Cream_S.mp3";

    Shiner.probeOffset = {0, 150};
    Shiner.pickable = [this] { return CareStep == 6; };
    Shiner.pickupSound = "Shiner_S.mp3";

    // The applicator hides while held; the bottle beside it stays.
    Polish.altDesk = FirstPolishDesk;
    Polish.probeOffset = {0, 100};
    Polish.pickable = [this] { return CareStep == 7; };
    Polish.pickupSound = "Polish_S.mp3";
}
