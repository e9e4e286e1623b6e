// The back-spa scene's build: background and body with the blinking eyes,
// the overlays, the soap plates, the targets on the back, the paged desk,
// the oil and stone targets, the canvas, the clock, the hint hand and the
// chrome.
#include "spa/Back_Spa.h"

#include "shell/EyeBlink.h"

using namespace engine;

namespace {
constexpr Vec2 kParked{500000, 500000};
constexpr Vec2 kFar{5000000, 5000000};
constexpr Vec2 kOnBack{388, 225};

constexpr Vec2 kPlate[4] = {{335, 335}, {442, 329}, {320, 499}, {457, 507}};
constexpr Vec2 kPimpleSpot[6] = {{}, {462, 567}, {486, 495}, {393, 492}, {305, 562}, {305, 437}};
constexpr Vec2 kDrop[16] = {{},         {487, 532}, {415, 551}, {330, 545}, {283, 502}, {299, 447},
                            {383, 486}, {463, 465}, {446, 396}, {389, 408}, {327, 378}, {349, 330},
                            {421, 347}, {442, 299}, {386, 294}, {323, 283}};
// Measured within the plate sprite, whose children these stones become, so they skip at() and move
// along with the plate.
constexpr Vec2 kPlateStone[6] = {{}, {145, 88}, {80, 86}, {169, 57}, {115, 55}, {64, 55}};

struct ToolRow {
    float deskX;
    Vec2 heldAnchor;
    float probeScale;
};
constexpr Vec2 kShowerAnchor{0.7f, 0.1f};
constexpr Vec2 kTowelAnchor{0.5f, 0.5f};
constexpr Vec2 kLotionAnchor{0.8f, 0.2f};
// Pages after the first are laid out 768 units further right: tool 5 stands at 384 + 768 = 1152
// and tool 6 at 590 + 768 = 1358. Tools that share an x, such as 4 and 7 at 968, belong to
// different pages.
constexpr ToolRow kTool[14] = {{},
                               {170, {0.5f, 0}, 1},       {384, kShowerAnchor, 1},  {590, kTowelAnchor, 1.5f},
                               {968, kLotionAnchor, 1},   {1152, kShowerAnchor, 1}, {1358, kTowelAnchor, 1.5f},
                               {968, kLotionAnchor, 1},   {1152, kShowerAnchor, 1}, {1358, kTowelAnchor, 1.5f},
                               {1318, {0.5f, 0.2f}, 0.3f}, {1018, {0.6f, 0.1f}, 0.3f}, {1018, {0.5f, 0}, 1},
                               {1318, {0.5f, 0.2f}, 0.5f}};

// taskCount matches the ids 1 to 7 that the task checks pass to finishTask, so the two have to
// change together.
const SpaStyle kBackSpa{.brushScale = 1.2f, .taskCount = 7, .bubbleCount = 50, .unlocksLevel = 7};
}  // namespace

Scene* Back_Spa::createScene() { return sceneHolding<Back_Spa>(); }

bool Back_Spa::init() {
    if (!initSpa(kBackSpa)) return false;
    // The order matters: the tool table stores the sprites that buildDesk makes, the canvas takes
    // the background and body from buildBack, and the blinking needs both eye sprites.
    buildBack();
    buildTargets();
    buildDesk();
    fillToolTable();
    buildStonePlate();
    buildCanvas({Background, Body});
    Clock.build(this, screenRatio(), 50);
    buildNextButton(NextButtonStyle{});
    Hand.attach(addSprite("Hint_Hand.png", kFar, 50, {0.1f, 0.9f}), sx_, sy_);
    buildChrome(bodySpaChrome(), &Back_Spa::createScene);
    listenForTouches();
    blinkSwapping(this, BlinkTimes{}, OpenEyes, ClosedEyes);
    return true;
}

void Back_Spa::buildBack() {
    const SpaFigure f = buildFigure({"BSpa_BG.png", "BSpa_Body.png", "BSpa_Eyelash.png", 384, "BSpa_Close_Eye.png"});
    Background = f.background;
    Body = f.body;
    OpenEyes = f.openEyes;
    ClosedEyes = f.closedEyes;
    MaskOverlay = addSprite("BS_Lotion_Mask_1.png", kOnBack, 2, kBottomAnchor);
    BackDust = addSprite("BSpa_Dust.png", kOnBack, 4, kBottomAnchor);
    OilDrop = addSprite("BSpa_Oil_Drop.png", {384, 400}, 4);
    // Hidden by scale, not by opacity: Tool_10_Act grows it to full size in one second, and rubOil
    // then fades it by one per move.
    OilDrop->setScale(0);
    OilSheen = addSprite("BS_Lotion_Mask_3.png", kOnBack, 4, kBottomAnchor);
    // Starts clear and gains one per rubbing move, so the oil task ends after 255 moves over it.
    OilSheen->setOpacity(0);
    StoneHint = addSprite("Stone_Hint.png", kFar, 10);
    for (Vec2 p : kPlate) Plates.add(this, p, 0);
}

void Back_Spa::buildTargets() {
    // One pass, so that each pimple draws over its own mark.
    for (int k = 1; k <= 15; ++k) {
        if (k <= 5) {
            RashMark[k] = addSprite("BSpa_Rush.png", kFar, 4, {0.5f, 1});
            RashMark[k]->setScale(0);
            Pimple[k] = addSprite("Spa_Pimple_1.png", kFar, 4, {0.4f, 0.5f});
            Marks.add(Pimple[k], RashMark[k]);
            BackStone[k] = addSprite(numberedName("BS_Stone_", k), kFar, 6);
            // Hidden but soon put in its place: stoneLayMove tests the held tool against this
            // sprite's box before showing it.
            BackStone[k]->setVisible(false);
            BackStone[k]->setTag(k);
        }
        Drops.add(this, at(kFar));
    }
    for (int k = 1; k <= 15; ++k) {
        if (k <= 5) {
            RashMark[k]->setPosition(at(kPimpleSpot[k]));
            Pimple[k]->setPosition(at(kPimpleSpot[k]));
            // Each stone lies 80 units below the one before, from y 580 for stone 1 to 260 for
            // stone 5. takeStoneBack uses the same spot to return a stone let go too early.
            BackStone[k]->setPosition(stoneSpot(k));
        }
        Drops.drop(k)->setPosition(at(kDrop[k]));
    }
    RashMarkStyle marks;
    // The popper's tool id, the same one that onTouchMoved sends to popAt.
    marks.popper = 11;
    Marks.configure(this, &Tools, screenRatio(), marks);
}

void Back_Spa::buildDesk() {
    DeskPanel = addSprite("Desk_Panel.png", {384, 0}, 5, kBottomAnchor);
    Pager.buildArrows(this, screenRatio());
    DeskDecor4 = addSprite("BS_Tool_desk_4x.png", {938, 20}, 6, kBottomAnchor);
    DeskDecor7 = addSprite("BS_Tool_desk_7x.png", {938, 20}, 6, kBottomAnchor);
    for (int k = 1; k <= 13; ++k) {
        ToolDesk[k] = addSprite(numberedName("BS_Tool_desk_", k), kParked, 6, kBottomAnchor);
        HeldTool[k] = addSprite(numberedName("BS_Tool_up_", k), kParked, 10, kTool[k].heldAnchor);
        ProbeDot[k] = addSprite("dott_sprite.png", kParked, -1);
        ProbeDot[k]->setScale(kTool[k].probeScale * sx_, kTool[k].probeScale * sy_);
        ToolDesk[k]->setPosition(at(kTool[k].deskX, 20));
    }
    // The page a tool is added to here must agree with the first number of its row in
    // fillToolTable. Ids do not follow page order at the end: 11 and 13 are on page 4, while 12
    // and 10 are on page 5.
    Pager.addPage({ToolDesk[1], ToolDesk[2], ToolDesk[3]});
    Pager.addPage({DeskDecor4, ToolDesk[4], ToolDesk[5], ToolDesk[6]});
    Pager.addPage({DeskDecor7, ToolDesk[7], ToolDesk[8], ToolDesk[9]});
    Pager.addPage({ToolDesk[11], ToolDesk[13]});
    Pager.addPage({ToolDesk[12], ToolDesk[10]});
}

void Back_Spa::fillToolTable() {
    static constexpr Vec2 kShowerOffset{-20, 150};
    static constexpr Vec2 kTowelOffset{0, 50};
    static constexpr DeskToolItem kItems[14] = {{},
                                                {1, "Spa_soap.mp3", true, {}},
                                                {1, "Spa_Shower.mp3", false, kShowerOffset},
                                                {1, "Spa_Towel.mp3", false, kTowelOffset},
                                                {2, "Spa_Mask_Sound.mp3", true, {}},
                                                {2, "Spa_Shower.mp3", false, kShowerOffset},
                                                {2, "Spa_Towel.mp3", false, kTowelOffset},
                                                {3, "Spa_Mask_Sound.mp3", true, {}},
                                                {3, "Spa_Shower.mp3", false, kShowerOffset},
                                                {3, "Spa_Towel.mp3", false, kTowelOffset},
                                                {5, "Oil_S.mp3", false, {-40, 150}},
                                                {4, "Spa_Pimple.mp3", false, {0, 120}},
                                                {5, "Stone_S.mp3", false, {0, 50}},
                                                {4, "Boil_S.mp3", false, {0, 100}}};
    for (int k = 1; k <= 13; ++k) {
        HeldToolSpec spec = deskToolSpec(k, kItems[k], ToolDesk[k], HeldTool[k], ProbeDot[k]);
        spec.keepsIcon = k == 12 || k == 13;
        // The table keeps the flag's address, not its value, so Clear_Tool_10 can retire the
        // bottle by clearing the flag, without touching the table.
        if (k == 10) spec.pickable = &OilBottleFree;
        Tools.add(spec);
    }
}

void Back_Spa::buildStonePlate() {
    // The same point as the oil drop, so the bottle that Tool_10_Pause places here pours where the
    // drop grows.
    OilTarget = addSprite("dott_sprite.png", {384, 400}, -1);
    // A stone dragged home is tested against this sprite and not the plate, so the two must move
    // together, as they do in Clock_Stop and Clear_Tool_12. Both wait 768 units right of where
    // they are shown: 650 + 768 = 1418.
    PlateTarget = addSprite("dott_sprite.png", {1418, 300}, -1);
    StonePlate = addSprite("Plate.png", {1418, 300}, 5, kBottomAnchor);
    for (int k = 1; k <= 5; ++k) {
        PlateStone[k] = Sprite::create(numberedName("BS_Stone_", k));
        PlateStone[k]->setPosition(kPlateStone[k]);
        // Turns visible when the stone with the same number is brought back from the back, which
        // is parked at that moment.
        PlateStone[k]->setVisible(false);
        StonePlate->addChild(PlateStone[k]);
    }
}
