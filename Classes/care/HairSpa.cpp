// The hair-spa scene's build: the face, the five hair layers, the desk of
// four pages with the eight step tools, the forty bubble spots and the chrome.
#include "care/HairSpa.h"

#include "care/CareChrome.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "shell/GameState.h"
#include "shell/ScreenActions.h"

using namespace engine;

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kHandPark{20000, 20000};
constexpr Vec2 kToolPark{500000, 500000};
// Screen units, not design units.
constexpr Vec2 kSprayPark{20000, 20000};

constexpr Vec2 kMarkPlace[6] = {{}, {359, 701}, {382, 559}, {482, 499}, {370, 405}, {285, 529}};
// The same five spots as the marks, each 7 further right: 359 becomes 366, 382 becomes 389.
constexpr Vec2 kPimplePlace[6] = {{}, {366, 701}, {389, 559}, {489, 499}, {377, 405}, {292, 529}};

struct StrayHair {
    Vec2 place;
    float rotation;
};
// Entry 0 is a filler; buildFace reads 1 to 10 and mirrors the images from 6 on.
constexpr StrayHair kStrayHair[11] = {{},
                                      {{436, 676}, -30}, {{490, 684}, -30}, {{335, 671}, 180},
                                      {{296, 681}, 180}, {{260, 685}, 180}, {{307, 684}, 30},
                                      {{266, 689}, 30},  {{439, 670}, 180}, {{477, 682}, 180},
                                      {{516, 684}, 180}};

constexpr Vec2 kTowelRest{570, 30};
// The shower's probe and water, from the finger.
constexpr Vec2 kWaterOffset{-20, 180};

// One row for each step, indexed by the CareStep value that makes the tool pickable. Two steps
// share a page: 1 and 2 are on page 1, 7 and 8 on page 4.
struct DeskRow {
    const char* image;
    int page;
    Vec2 place;
    int z;
    const char* pickupSound;
};
constexpr DeskRow kDesk[9] = {{},
                              {"HS_Tool_1.png", 1, {250, 30}, 10, "Spa_Shampoo.mp3"},
                              {"Tool_desk_2.png", 1, {500, -10}, 10, "Spa_Shower.mp3"},
                              {"HS_Tool_2.png", 2, {250, 30}, 10, "Spa_Shampoo.mp3"},
                              {"Tool_desk_2.png", 2, {500, -10}, 10, "Spa_Shower.mp3"},
                              {"HS_Tool_3.png", 3, {250, 30}, 10, "Spa_Conditioner.mp3"},
                              {"Tool_desk_2.png", 3, {500, -10}, 10, "Spa_Shower.mp3"},
                              {"HS_Tool_4.png", 4, {250, 30}, 50, "Spa_Dryer.mp3"},
                              {"HS_Tool_5.png", 4, {520, 30}, 10, "Spa_Towel.mp3"}};

// The array's size comes from BubbleSpots::kCount, so that constant and this list must change
// together.
const std::array<Vec2, BubbleSpots::kCount> kBubbleSpot = {{
    {271, 246}, {198, 258}, {124, 278}, {272, 323}, {206, 327}, {141, 352}, {266, 398}, {200, 399},
    {143, 428}, {203, 459}, {151, 503}, {157, 578}, {172, 651}, {170, 721}, {235, 710}, {184, 780},
    {233, 850}, {262, 788}, {317, 758}, {548, 842}, {325, 848}, {308, 906}, {404, 920}, {419, 851},
    {390, 782}, {499, 897}, {495, 818}, {461, 766}, {582, 782}, {531, 737}, {579, 691}, {572, 616},
    {590, 536}, {590, 451}, {538, 453}, {612, 372}, {540, 374}, {475, 372}, {595, 302}, {514, 300},
}};

ChromeStyle hairChrome() {
    ChromeStyle s;
    s.settingsSound = "Tap_1.mp3";
    s.tapSound = "Tap_1.mp3";
    s.praiseRange = 9;
    s.praiseFallback.clear();
    return s;
}

// A child of the body, in the body image's own unscaled space.
Sprite* addFacePart(Sprite* body, const char* image, Vec2 local) {
    Sprite* s = Sprite::create(image);
    s->setAnchorPoint({0.5f, 0});
    s->setPosition(local);
    body->addChild(s);
    return s;
}
}  // namespace

Scene* HairSpa::createScene() { return sceneHolding<HairSpa>(); }

// The pulse is built from sx_ and sy_, the scale the desk sprites rest at, so it needs readScreen
// to have run.
void HairSpa::startDeskPulse(Sprite* desk) { Pulses.start(desk, pulseForever(sx_, sy_, 1.1f, 1.0f)); }

// The order matters. readScreen comes before the builders, which use the screen ratio, and
// buildDesk comes before buildTools, which adds icons to the configured pager. Touches are
// listened for last, when the sprites they use exist.
bool HairSpa::init() {
    if (!Layer::init()) return false;
    ActiveTool = 0;
    CareStep = 1;
    listenForKeys();
    readScreen();
    buildFace();
    buildHair();
    buildDesk();
    buildTools();
    Bubbles.build(this, "Hair_Spa_Bubble_1.png", kBubbleSpot, 9, screenRatio());
    buildNextButton(careChainNextButton());
    buildChrome(hairChrome(), &HairSpa::createScene);
    listenForTouches();
    return true;
}

void HairSpa::buildFace() {
    Background = addSprite("Spa_BG.png", {384, 512}, 0);
    Body = addSprite(numberedName("Spa_Body_", SELECTED_CHAR), {353, -70}, 0, kBottomAnchor);
    addFacePart(Body, "Spa_Lips.png", {416, 0});
    addFacePart(Body, "Spa_Darkspot_L.png", {348, 628});
    addFacePart(Body, "Spa_Darkspot_R.png", {540, 628});
    addFacePart(Body, "Spa_White_Eyes.png", {416, 0});
    addFacePart(Body, "Spa_Eyes.png", {416, 0});
    addFacePart(Body, "Spa_Eyeliner.png", {416, 0});
    Eyebrow = addSprite("Spa_Eyebrow.png", {353, -70}, 4, kBottomAnchor);
    FaceDust = addSprite("Spa_Face_Dust.png", {375, 372}, 4, kBottomAnchor);
    // Placed exactly as the body and eyebrows are, and kept hidden at this stage.
    FinalHair = addSprite("Spa_Hair_2.png", {353, -70}, 5, kBottomAnchor);
    FinalHair->setVisible(false);

    for (int i = 1; i <= 10; ++i) {
        // One loop serves two sizes: ten brow hairs, but only five marks and pimples.
        if (i <= 5) {
            AcneMark[i] = addSprite("Spa_Ance.png", kMarkPlace[i], 4);
            Pimple[i] = addSprite("Spa_Pimple_1.png", kPimplePlace[i], 4);
        }
        EyebrowHair[i] = addSprite("Spa_Eyebrow_Cut.png", kStrayHair[i].place, 4, {0, 0});
        EyebrowHair[i]->setFlippedX(i > 5);
        EyebrowHair[i]->setRotation(kStrayHair[i].rotation);
    }
}

// All the layers lie on one spot at the same depth. The new hair and the conditioner start at
// opacity 0, while the wet hair is at full opacity but invisible, so showing it takes setVisible
// and not a fade.
void HairSpa::buildHair() {
    const Vec2 place{371, 525};
    OldHair = addSprite("HS_Hair_1.png", place, 9);
    HairDust = addSprite("HS_Hair_Dust.png", place, 9);
    NewHair = addSprite("HS_Hair_2.png", place, 9);
    NewHair->setOpacity(0);
    // Three frames played twice a cycle, back to the first after each.
    WetHair = Sprite::create("HS_Hair_Anim_1.png");
    // At 0.3 s a frame, three frames played twice make a cycle of 1.8 s.
    WetHair->runAction(RepeatForever::create(
        Animate::create(Animation::createNumbered("HS_Hair_Anim_%d.png", 1, 3, 0.3f, 2, true))));
    WetHair->setPosition(at(place));
    // Created directly and not through addSprite, so it has to be placed, scaled and added by
    // hand.
    WetHair->setScale(sx_, sy_);
    addChild(WetHair, 9);
    WetHair->setVisible(false);
    ConditionerLayer = addSprite("HS_Conditioner_Hair.png", place, 9);
    ConditionerLayer->setOpacity(0);
}

void HairSpa::buildDesk() {
    DeskPanel = addSprite("Desk_Panel.png", {384, 0}, 9, kBottomAnchor);
    // The page count must cover the highest page in kDesk, which is 4.
    ColumnPagerStyle style;
    style.pageCount = 4;
    style.slideSeconds = 0.5f;
    style.easeBackOut = false;
    style.arrowZ = 1000;
    Pager.configure(style, screenRatio());
    Pager.buildArrows(this);
}

// Steps 1, 3 and 5 use the hand and are each followed by a shower at 2, 4 and 6; the dryer is 7
// and the towel 8. The three lambdas hold what these steps share, and each tool's number is also
// its step.
void HairSpa::buildTools() {
    auto desk = [this](int step) {
        const DeskRow& row = kDesk[step];
        CareTool& t = Tool[step];
        // The icon is first set in the column of its page, counted from page 1, then handed to the
        // pager with its place within the page.
        t.desk = addSprite(row.image, deskColumn(row.place, row.page, 1), row.z, kBottomAnchor);
        Pager.addIcon(t.desk, row.page, row.place);
        t.pickupSound = row.pickupSound;
        // The step is captured by value, since the test is called long after this method has
        // returned. It reads CareStep afresh each time, so tools open as the chain advances.
        t.pickable = [this, step] { return CareStep == step; };
    };
    auto hand = [this](int step) {
        Tool[step].held = addSprite("HS_Hand.png", kHandPark, 10, {0.6f, 0.2f});
        // The hand is a sprite of its own, so the desk icon can stay in view while it works.
        Tool[step].hidesDesk = false;
    };
    auto shower = [this, &desk](int step) {
        // Integer halves give each shower its own water: steps 2, 4 and 6 use Water[1], Water[2]
        // and Water[3].
        ShowerWater& water = Water[step / 2];
        water.build(this, kSprayPark, screenRatio(), 10);
        desk(step);
        CareTool& t = Tool[step];
        t.held = addSprite("Tool_up_2.png", kToolPark, 10, {0.95f, 0.77f});
        t.probe = addSprite("dott_sprite.png", kToolPark, -1);
        // Probe and spray share one offset, so the spot tested is the spot where the water is
        // drawn.
        t.probeOffset = t.sprayOffset = kWaterOffset;
        t.spray = &water;
        t.heldRest = t.probeRest = kToolPark;
    };
    for (int step : {1, 3, 5}) {
        desk(step);
        // CareStep starts at 1, so only the first tool calls for attention at the start.
        if (step == 1) startDeskPulse(Tool[1].desk);
        hand(step);
        shower(step + 1);
    }
    desk(7);
    Tool[7].held = addSprite("HS_Tool_4X.png", kToolPark, 50, {0.8f, 0});
    Tool[7].heldRest = kToolPark;
    DryerAir = ParticleSystem::create("drayer_part.plist");
    // Local to the held dryer, whose child the air is, so it moves with the tool and needs no
    // placing of its own.
    DryerAir->setPosition({0, 140});
    Tool[7].held->addChild(DryerAir);
    desk(8);
    // The towel is held by its own desk icon, which rests beside its place.
    Tool[8].held = Tool[8].desk;
    // Hiding the desk icon would hide the towel in the hand, as they are the same sprite.
    Tool[8].hidesDesk = false;
    Tool[8].heldRest = kTowelRest;
}
