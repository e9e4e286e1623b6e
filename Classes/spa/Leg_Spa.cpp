// The leg-spa scene's build: background and leg, lotion areas, soap plates,
// the targets on the leg, the paged desk, the canvas and the chrome.
#include "spa/Leg_Spa.h"

#include "shell/ScreenActions.h"

using namespace engine;

namespace {
constexpr Vec2 kParked{500000, 500000};
constexpr Vec2 kFar{5000000, 5000000};

struct PlateRow {
    Vec2 place;
    float rotation;
};
constexpr PlateRow kPlate[4] = {{{398, 496}, 30}, {{315, 324}, 30}, {{514, 576}, -10}, {{565, 364}, -15}};

// In this table and those below, entry 0 is a filler, so that the index equals the number in the
// picture names and in the member arrays.
constexpr Vec2 kDust[3] = {{}, {342, 441}, {549, 502}};
constexpr Vec2 kScratch[3] = {{}, {508, 554}, {391, 481}};
constexpr Vec2 kHairPatch[5] = {{}, {556, 389}, {518, 561}, {394, 500}, {324, 361}};
constexpr Vec2 kPimple[5] = {{}, {479, 624}, {568, 498}, {393, 593}, {387, 398}};
constexpr Vec2 kStrayHair[11] = {{},         {397, 638}, {515, 656}, {540, 555}, {493, 506}, {563, 440},
                                 {551, 370}, {425, 567}, {425, 473}, {363, 478}, {327, 417}};
constexpr Vec2 kDrop[16] = {{},         {460, 680}, {533, 654}, {522, 584}, {513, 492}, {566, 403},
                            {571, 350}, {524, 393}, {404, 666}, {433, 553}, {370, 521}, {422, 459},
                            {348, 425}, {320, 370}, {476, 577}, {381, 460}};

// Icon x on the desk, anchor of the held sprite and size of its hit dot. Page 1 icons stand at 170
// to 590; those of the later pages start at 968, to the right of them.
struct ToolRow {
    float deskX;
    Vec2 heldAnchor;
    float probeScale;
};
constexpr ToolRow kTool[12] = {{},
                               {170, {0.5f, 0}, 1},        {384, {0.95f, 0.8f}, 1},   {590, {0.5f, 0.4f}, 1.5f},
                               {968, {0.8f, 0.2f}, 1},     {1152, {0.95f, 0.8f}, 1},  {1358, {0.5f, 0.4f}, 1.5f},
                               {968, {0.3f, 0}, 1},        {1152, {0.7f, 0.2f}, 0.3f}, {1358, {0.5f, 0.1f}, 0.8f},
                               {1018, {0.5f, 0.1f}, 0.3f}, {1318, {0.5f, 0.1f}, 0.3f}};

// The seven tasks are the numbers 1 to 7 that the task checks and the timed chains pass to
// finishTask, so a new task needs both changed.
const SpaStyle kLegSpa{.brushScale = 1.2f, .taskCount = 7, .unlocksLevel = 4};
}  // namespace

Scene* Leg_Spa::createScene() { return sceneHolding<Leg_Spa>(); }

// The order matters: fillToolTable copies the sprite pointers that buildDesk creates, and
// buildCanvas takes the background and leg made by buildLeg.
bool Leg_Spa::init() {
    if (!initSpa(kLegSpa)) return false;
    buildLeg();
    buildTargets();
    buildDesk();
    fillToolTable();
    buildCanvas({Background, Leg});
    buildNextButton(NextButtonStyle{});
    Arrows.build(this, screenRatio());
    buildChrome(bodySpaChrome(), &Leg_Spa::createScene);
    listenForTouches();
    return true;
}

void Leg_Spa::buildLeg() {
    Background = addSprite("LSpa_BG.png", {384, 512}, 0);
    Leg = addSprite("LSpa_Body.png", {384, 0}, 0, kBottomAnchor);
    RightMask = addSprite("LS_Lotion_Mask_2.png", {552, 470}, 2);
    RightMask->setRotation(23);
    LeftMask = addSprite("LS_Lotion_Mask_3.png", {354, 426}, 2);
    LeftMask->setRotation(-10);
    // Tag 1 here means waiting for the spray, which sets it to 2. Lotion and washing go by the
    // opacity of the same two sprites and leave the tag alone.
    for (Sprite* mask : {RightMask, LeftMask}) mask->setTag(1);
    for (const PlateRow& p : kPlate) Plates.add(this, p.place, p.rotation);
}

void Leg_Spa::buildTargets() {
    // One pass, so that where they overlap the later numbers draw on top.
    auto target = [this](const std::string& file, Vec2 anchor) {
        Sprite* s = addSprite(file, kFar, 4, anchor);
        // Without the tag untreated() would be false and the tool would pass over the target.
        s->setTag(1);
        return s;
    };
    for (int k = 1; k <= 15; ++k) {
        if (k <= 2) {
            // Dust gets no tag, because washing tracks it with a counter instead.
            LegDust[k] = addSprite(numberedName("LS_Dust_", k), kFar, 4);
            Scratch[k] = target("LS_Scretch.png", {0.5f, 0.5f});
        }
        if (k <= 4) {
            HairPatch[k] = target(numberedName("LS_Hair_", k), {0.5f, 0.5f});
            Pimple[k] = target("Spa_Pimple_1.png", {0.4f, 0.5f});
        }
        // Anchored at its top edge, so the positions in kStrayHair are where a hair's upper end
        // sits.
        if (k <= 10) StrayHair[k] = target("LS_Hair_Cut.png", {0.5f, 1});
        Drops.add(this, at(kFar));
    }
    // Places what the first loop created, with the same limits: 2 of dust and scratches, 4 of
    // patches and pimples, 10 hairs and 15 drops. Each limit is the last index of its table.
    for (int k = 1; k <= 15; ++k) {
        if (k <= 2) {
            LegDust[k]->setPosition(at(kDust[k]));
            Scratch[k]->setPosition(at(kScratch[k]));
        }
        if (k <= 4) {
            HairPatch[k]->setPosition(at(kHairPatch[k]));
            Pimple[k]->setPosition(at(kPimple[k]));
        }
        if (k <= 10) StrayHair[k]->setPosition(at(kStrayHair[k]));
        Drops.drop(k)->setPosition(at(kDrop[k]));
    }
}

// Layers from back to front: hit dots at -1, behind the background at 0, then the panel at 5, the
// icons at 6 and the held sprites at 10, above the targets at 4.
void Leg_Spa::buildDesk() {
    DeskPanel = addSprite("Desk_Panel.png", {384, 0}, 5, kBottomAnchor);
    Pager.buildArrows(this, screenRatio());
    DeskDecor = addSprite("LS_Tool_desk_4x.png", {938, 20}, 6, kBottomAnchor);
    for (int k = 1; k <= 11; ++k) {
        ToolDesk[k] = addSprite(numberedName("LS_Tool_desk_", k), kParked, 6, kBottomAnchor);
        HeldTool[k] = addSprite(numberedName("LS_Tool_Up_", k), kParked, 10, kTool[k].heldAnchor);
        ProbeDot[k] = addSprite("dott_sprite.png", kParked, -1);
        // The dot's box is the hit area of the tools with an offset, so this scale sets their
        // reach: a towel's dot is 1.5 times its design size, the cream's only 0.3.
        ProbeDot[k]->setScale(kTool[k].probeScale * sx_, kTool[k].probeScale * sy_);
        ToolDesk[k]->setPosition(at(kTool[k].deskX, 20));
    }
    addElevenToolPages(ToolDesk, DeskDecor);
}

// Soap and lotion (1 and 4) use the held sprite's own box, so their offset stays unset and their
// dots remain parked. The other tools hit with the dot at the given design offset from the finger.
void Leg_Spa::fillToolTable() {
    static constexpr DeskToolItem kItems[12] = {{},
                                                {1, "Spa_soap.mp3", true, {}},
                                                {1, "Spa_Shower.mp3", false, {-20, 150}},
                                                {1, "Spa_Towel.mp3", false, {0, 50}},
                                                {2, "Spa_Mask_Sound.mp3", true, {}},
                                                {2, "Spa_Shower.mp3", false, {-20, 150}},
                                                {2, "Spa_Towel.mp3", false, {0, 50}},
                                                {3, "Bandage_S.mp3", false, {20, 80}},
                                                {3, "Cream_S.mp3", false, {-85, 130}},
                                                {3, "Waxing_S.mp3", false, {0, 90}},
                                                {4, "Tweezer_S.mp3", false, {0, 160}},
                                                {4, "Spray_S.mp3", false, {-10, 140}}};
    for (int k = 1; k <= 11; ++k) {
        HeldToolSpec spec = deskToolSpec(k, kItems[k], ToolDesk[k], HeldTool[k], ProbeDot[k]);
        // The bandage and wax chains free the tool without showing its icon again, so the icon
        // must never hide during the drag.
        spec.keepsIcon = k == 7 || k == 9;
        // The table keeps the address of the flag and reads it at every pick. Row 11 must stay
        // after row 10: picking the tweezers lowers the flag, and the spray's row then sees it in
        // the same touch.
        if (k == 11) spec.pickable = &SprayPickable;
        Tools.add(spec);
    }
}
