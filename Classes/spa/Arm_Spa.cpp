// The arm-spa scene's build: background, body and the blinking eyes, the
// lotion masks and dust patches of both arms, soap plates, pimples over
// their marks, hair pieces and drops, the paged desk with each tool's hint
// arrows, the canvas and the chrome.
#include "spa/Arm_Spa.h"

#include "shell/ScreenActions.h"

using namespace engine;

namespace {
// Far outside the screen at ordinary ratios, so sprites created here stay unseen until they are
// placed.
constexpr Vec2 kParked{500000, 500000};

// Slot 0 is blank so that numbering starts at 1. Pimples 1 and 2 lie left of the design centre at
// x 384, 3 and 4 right of it.
constexpr Vec2 kPimpleSpot[5] = {{}, {160, 569}, {190, 674}, {534, 557}, {620, 667}};
// Indexed by side, not by piece: all seven hair pieces of an arm share one position.
constexpr Vec2 kHairSpot[3] = {{}, {205, 433}, {551, 433}};
// Drops 1 to 7 are on the left arm and 8 to 15 on the right.
constexpr Vec2 kDrop[16] = {{},         {218, 397}, {254, 428}, {219, 436}, {193, 482}, {231, 501},
                            {250, 551}, {199, 536}, {552, 400}, {527, 436}, {558, 451}, {567, 495},
                            {533, 487}, {509, 501}, {544, 531}, {579, 531}};

// Layout of one tool, indexed by tool number: where its icon stands on the desk, which point of
// the held sprite sits on its position, and how large its probe is.
struct ToolRow {
    float deskX;
    Vec2 heldAnchor;
    // 0: the held sprite's own box is the hit area, no probe.
    float probeScale;
};
// An x above 768 starts off the right edge, to be reached by paging. Tools 5 and 8 can share x
// 1152, and 6 and 9 x 1358, because they belong to different pages.
constexpr ToolRow kTool[Arm_Spa::kTools + 1] = {{},
                                                {170, {0.5f, 0}, 0},       {384, {0.7f, 0.1f}, 1},
                                                {590, {0.5f, 0.5f}, 1.5f}, {968, {0.8f, 0.2f}, 0},
                                                {1152, {0.7f, 0.1f}, 1},   {1358, {0.5f, 0.5f}, 1.5f},
                                                {938, {0.6f, 0.1f}, 0.3f}, {1152, {0.5f, 0.2f}, 1},
                                                {1358, {0.5f, 0}, 1},      {1018, {0.5f, 0.2f}, 0},
                                                {1318, {0.5f, 0.2f}, 0.3f}};

// Arrows has an element for every tool, but those of 7 and 8 are not built here, so this is asked
// before building.
bool hasArrows(int tool) { return tool != 7 && tool != 8; }

const SpaStyle kArmSpa{.brushScale = 1.2f, .burstFile = "MKU_Hair.plist", .taskCount = 7, .unlocksLevel = 6};
}  // namespace

// If init fails the result is still a scene, only without a layer in it.
Scene* Arm_Spa::createScene() { return sceneHolding<Arm_Spa>(); }

// The order matters: buildArms creates the sprites that the canvas and the blink are given,
// buildDesk creates the ones fillToolTable registers, and the chrome follows the scene's content.
// A failed initSpa ends the build before anything of this scene is added.
bool Arm_Spa::init() {
    if (!initSpa(kArmSpa)) return false;
    RashMarkStyle marks;
    // The tool number of the pimple popper, the seventh row of the tool tables; renumbering the
    // tools means changing this too.
    marks.popper = 7;
    // Configured before buildTargets adds the pimples and marks.
    Marks.configure(this, &Tools, screenRatio(), marks);
    buildArms();
    buildTargets();
    buildDesk();
    fillToolTable();
    buildCanvas({Background, Body});
    buildNextButton(NextButtonStyle{});
    buildChrome(bodySpaChrome(), &Arm_Spa::createScene);
    listenForTouches();
    Blink = blinkSwapping(this, BlinkTimes{}, Eyelash, ClosedEyes);
    return true;
}

void Arm_Spa::buildArms() {
    const SpaFigure f = buildFigure({"BSpa_BG.png", "ASpa_Body.png", "ASpa_Lash.png", 323.5f, "ASpa_Close_eye.png"});
    Background = f.background;
    Body = f.body;
    Eyelash = f.openEyes;
    ClosedEyes = f.closedEyes;
    // The masks are at z 2 and the dust patches at z 4, so dust draws over lotion where they meet.
    MaskOverlay[1] = addSprite("AS_Lotion_Mask_1.png", {177, 635}, 2);
    MaskOverlay[2] = addSprite("AS_Lotion_Mask_2.png", {585, 638}, 2);
    ArmDust[1] = addSprite("AS_Arm_Dust_1.png", {150, 645}, 4);
    ArmDust[2] = addSprite("AS_Arm_Dust_2.png", {564, 615}, 4);
    // The left patch shows the second picture and the right one the first.
    HairDust[1] = addSprite("AS_Hair_Dust_2.png", {214, 433}, 4);
    HairDust[2] = addSprite("AS_Hair_Dust_1.png", {551, 433}, 4);
    for (int side : {1, 2}) HairDust[side]->setTag(1);
    Plates.add(this, {223, 493}, 0);
    Plates.add(this, {550, 496}, 0);
}

// Creates everything parked in the first pass and positions it in the second. One counter serves
// three lengths: k = 1 makes a mark, a pimple, a hair piece for each arm and a drop, k = 5 only
// hair pieces and a drop, and from k = 8 only drops are left.
void Arm_Spa::buildTargets() {
    // One pass, so that where they overlap the later numbers draw on top.
    for (int k = 1; k <= 15; ++k) {
        if (k <= 4) {
            // Added before its pimple at the same z, so the pimple covers it. Scale 0 keeps the
            // mark invisible for now.
            Sprite* mark = addSprite("BSpa_Rush.png", kParked, 4, {0.5f, 1});
            mark->setScale(0);
            Marks.add(addSprite("Spa_Pimple_1.png", kParked, 4, {0.4f, 0.5f}), mark);
        }
        if (k <= kHairPieces) {
            for (int side : {1, 2}) HairPiece[side][k] = addSprite(numberedName("AS_Hair_Cut_", k), kParked, 4, {0.4f, 0.5f});
            // The right arm reuses the left arm's pictures, mirrored.
            HairPiece[2][k]->setFlippedX(true);
        }
        // This position has already been through at(), whereas Plates.add is given unscaled
        // numbers.
        Drops.add(this, at(kParked));
    }
    for (int k = 1; k <= 15; ++k) {
        if (k <= 4) {
            // Pimples and marks are looked up by the order they were added, counted from 1, so k
            // names the same pair in both passes.
            Marks.pimple(k)->setPosition(at(kPimpleSpot[k]));
            Marks.mark(k)->setPosition(at(kPimpleSpot[k]));
        }
        if (k <= kHairPieces)
            for (int side : {1, 2}) HairPiece[side][k]->setPosition(at(kHairSpot[side]));
        Drops.drop(k)->setPosition(at(kDrop[k]));
    }
}

// Creates the sprites of all tools first, then applies the per-tool values from kTool, and hands
// the icons to the pages last, once they stand at their desk positions.
void Arm_Spa::buildDesk() {
    DeskPanel = addSprite("Desk_Panel.png", {384, 0}, 5, kBottomAnchor);
    Pager.buildArrows(this, screenRatio());
    DeskDecor = addSprite("AS_Tool_desk_4x.png", {938, 20}, 6, kBottomAnchor);
    for (int k = 1; k <= kTools; ++k) {
        ToolDesk[k] = addSprite(numberedName("AS_Tool_desk_", k), kParked, 6, kBottomAnchor);
        HeldTool[k] = addSprite(numberedName("AS_Tool_up_", k), kParked, 10);
        // Tools with probeScale 0 keep a null ProbeDot, which the second loop tests before
        // scaling.
        if (kTool[k].probeScale > 0) ProbeDot[k] = addSprite("dott_sprite.png", kParked, -1);
        if (hasArrows(k)) Arrows[k].build(this, screenRatio());
    }
    for (int k = 1; k <= kTools; ++k) {
        // Replaces the plain ratio scale set by addSprite: for tool 3 a ratio of 2 gives 1.5 * 2 =
        // 3.
        if (ProbeDot[k]) ProbeDot[k]->setScale(kTool[k].probeScale * sx_, kTool[k].probeScale * sy_);
        // addSprite centred the anchor; the row's anchor shifts the picture around the point where
        // the tool is held.
        HeldTool[k]->setAnchorPoint(kTool[k].heldAnchor);
        ToolDesk[k]->setPosition(at(kTool[k].deskX, 20));
    }
    addElevenToolPages(ToolDesk, DeskDecor);
}

// Registers each tool with its sprites, which must exist by now. Rows follow the tool number and
// start with the desk page. They have to agree with kTool: the tools with probeScale 0 there are
// the ones with true and an empty offset here.
void Arm_Spa::fillToolTable() {
    // Tools 1, 4 and 10 have no probe: the held sprite's own box hits.
    static constexpr DeskToolItem kItems[kTools + 1] = {{},
                                                        {1, "Spa_soap.mp3", true, {}},
                                                        {1, "Spa_Shower.mp3", false, {-20, 150}},
                                                        {1, "Spa_Towel.mp3", false, {0, 50}},
                                                        {2, "Spa_Mask_Sound.mp3", true, {}},
                                                        {2, "Spa_Shower.mp3", false, {-20, 150}},
                                                        {2, "Spa_Towel.mp3", false, {0, 50}},
                                                        {3, "Spa_Pimple.mp3", false, {0, 120}},
                                                        {3, "Boil_S.mp3", false, {0, 100}},
                                                        {3, "Trimmer_S.mp3", false, {0, 160}},
                                                        {4, "Dust_S.mp3", true, {}},
                                                        {4, "Spray_S.mp3", false, {-20, 120}}};
    // Starts at 1 to skip the blank row, and adds the tools in ascending number.
    for (int k = 1; k <= kTools; ++k) {
        HeldToolSpec spec = deskToolSpec(k, kItems[k], ToolDesk[k], HeldTool[k], ProbeDot[k]);
        // True for tool 8 alone; every other tool gets false, whatever deskToolSpec had set.
        spec.keepsIcon = k == 8;
        Tools.add(spec);
    }
}
