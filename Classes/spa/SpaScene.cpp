// The face-spa scene's build: face and body, targets, the paged desk, the
// hidden markers, the canvas and the chrome.
#include "spa/SpaScene.h"

#include <string>

#include "shell/GameState.h"

using namespace engine;

namespace {
// Start place for held tools, probes and the pimple hint, far outside the 768-wide desk, so that
// nothing on the face can meet them before a tool is picked up.
constexpr Vec2 kParked{500000, 500000};
constexpr Vec2 kFar{5000000, 5000000};
// Must stay below the 16 entries of kDropPlace, whose slot 0 is a filler.
constexpr int kDropCount = 15;

// Slot 0 is a filler because marks count from 1. Index k here matches AcneMark[k], Pimple[k],
// PimpleState[k] and MarkState[k].
constexpr Vec2 kMarkPlace[6] = {{}, {359, 701}, {382, 559}, {482, 499}, {370, 405}, {285, 529}};
// Each pimple stands 7 to the right of its mark at the same height, such as 366 against 359 for
// the first.
constexpr Vec2 kPimplePlace[6] = {{}, {366, 701}, {389, 559}, {489, 499}, {377, 405}, {292, 529}};
constexpr Vec2 kDropPlace[16] = {{},         {442, 717}, {384, 662}, {308, 723}, {364, 579}, {444, 543},
                                 {516, 546}, {462, 466}, {411, 420}, {325, 437}, {276, 478}, {323, 513},
                                 {241, 553}, {383, 733}, {427, 485}, {395, 529}};

struct ToolRow {
    // Places on pages 2 to 6 include one page width of 768, since those pages wait to the right of
    // the screen. Tool 4 at x 978 therefore lands at 210 once its page has slid in.
    Vec2 desk;
    Vec2 heldAnchor;
    // Multiplies the size of the probe dot: 1.5 for the towels (rows 3, 6 and 9), and 0.3 for rows
    // 11 and 12, which must single out one hair or one pimple.
    float probeScale;
};
// Row k serves ToolDesk[k], HeldTool[k] and ProbeDot[k]. The eye pads, ids 101 and 102, have no
// row and get their places in buildDesk.
constexpr ToolRow kTool[17] = {{},
                               {{200, 20}, {0.5f, 0}, 1},       {{384, 10}, {0.97f, 0.8f}, 1},
                               {{590, 20}, {0.6f, 0.5f}, 1.5f}, {{978, 20}, {0.9f, 0.1f}, 1},
                               {{1152, 10}, {0.97f, 0.8f}, 1},  {{1358, 20}, {0.6f, 0.5f}, 1.5f},
                               {{978, 20}, {0.9f, 0.1f}, 1},    {{1152, 10}, {0.97f, 0.8f}, 1},
                               {{1358, 20}, {0.6f, 0.5f}, 1.5f}, {{1018, 20}, {0.5f, 0}, 1},
                               {{1298, 20}, {0.9f, 0.2f}, 0.3f}, {{938, 20}, {0.2f, 0.35f}, 0.3f},
                               {{1108, 20}, {0.85f, 0.1f}, 1},  {{1318, 20}, {0.5f, 0}, 1},
                               {{968, 20}, {0.5f, 0}, 1},       {{1368, 20}, {0.9f, 0.1f}, 1}};

struct HairRow {
    Vec2 place;
    float rotation;
};
// The hairs are anchored at {0, 0}, so each place is the picture's lower left corner and the
// rotation, in degrees, turns about it. At 180 a hair reaches left and down from its place.
constexpr HairRow kHair[11] = {{},           {{440, 674}, -30}, {{491, 678}, -30}, {{338, 671}, 180},
                               {{300, 682}, 180}, {{260, 685}, 180}, {{308, 682}, 30},  {{266, 687}, 30},
                               {{440, 670}, 180}, {{479, 682}, 180}, {{522, 684}, 180}};

SpaStyle faceSpa() { return {}; }

ChromeStyle faceChrome() {
    ChromeStyle s;
    s.stopsToolSoundsAtBuild = true;
    return s;
}
}  // namespace

Scene* SpaScene::createScene() { return sceneHolding<SpaScene>(); }

// Children of the layer go through ScreenLayer::addSprite. A child of Body inherits Body's
// position and scale instead, so its place is set as given.
Sprite* SpaScene::addSprite(Node* parent, const std::string& file, Vec2 place, int z, Vec2 anchor) {
    if (parent == this) return ScreenLayer::addSprite(file, place, z, anchor);
    Sprite* s = Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(place);  // the body image's own unscaled space
    parent->addChild(s, z);
    return s;
}

// Takes a page number, not the number in the member's name. Pages 4 and 5 have no extra picture
// and give null, which a caller has to check.
Sprite* SpaScene::deskExtra(int page) const {
    switch (page) {
        case 1: return DeskExtra1;
        case 2: return DeskExtra4;
        case 3: return DeskExtra7;
        case 6: return DeskExtra16;
        default: return nullptr;
    }
}

// The order matters because later steps take pointers from earlier ones: buildMarkers hangs
// particles on held tools made by buildDesk, fillToolTable stores the pads' probes made by
// buildMarkers, and buildCanvas receives the face sprites.
bool SpaScene::init() {
    if (!initSpa(faceSpa())) return false;
    buildFace();
    buildTargets();
    buildDesk();
    buildMarkers();
    fillToolTable();
    fillPages();
    buildCanvas({Background, Body});
    buildNextButton(NextButtonStyle{});
    buildChrome(faceChrome(), &SpaScene::createScene);
    listenForTouches();
    return true;
}

// Lips, eyes and dark spots are children of Body and are drawn with it at z 0, so the mask at z 2
// covers them. Brows, dust and hair sit directly on the layer to be drawn above the mask. Body,
// Eyebrow and Hair share one place and anchor and have to be moved together.
void SpaScene::buildFace() {
    const Vec2 bottom{0.5f, 0};
    Background = addSprite(this, "Spa_BG.png", {384, 512}, 0);
    Body = addSprite(this, numberedName("Spa_Body_", SELECTED_CHAR), {360, -73}, 0, bottom);
    addSprite(Body, "Spa_Lips.png", {416, 0}, 0, bottom);
    LeftPad.darkSpot = addSprite(Body, "Spa_Darkspot_L.png", {348, 628}, 0, bottom);
    RightPad.darkSpot = addSprite(Body, "Spa_Darkspot_R.png", {540, 628}, 0, bottom);
    addSprite(Body, "Spa_White_Eyes.png", {416, 0}, 0, bottom);
    addSprite(Body, "Spa_Eyes.png", {416, 0}, 0, bottom);
    addSprite(Body, "Spa_Eyeliner.png", {416, 0}, 0, bottom);
    Eyebrow = addSprite(this, "Spa_Eyebrow.png", {360, -73}, 4, bottom);
    MaskOverlay = addSprite(this, "Spa_Soap_Mask.png", {377, 370}, 2, bottom);
    NoseDust = addSprite(this, "Spa_Nose_Dust.png", {384, 505}, 4, bottom);
    FaceDust = addSprite(this, "Spa_Face_Dust.png", {375, 372}, 4, bottom);
    Hair = addSprite(this, "Spa_Hair_2.png", {360, -73}, 5, bottom);
}

void SpaScene::buildTargets() {
    for (int k = 1; k <= kDropCount; ++k) {
        // Five marks and pimples but fifteen drops share this loop. The pimple is added after its
        // mark at the same z, so it is drawn on top.
        if (k <= 5) {
            AcneMark[k] = addSprite(this, "Spa_Ance.png", kMarkPlace[k], 4);
            Pimple[k] = addSprite(this, "Spa_Pimple_1.png", kPimplePlace[k], 4);
        }
        Drops.add(this, at(kDropPlace[k]));
    }
}

void SpaScene::buildDesk() {
    const Vec2 bottom{0.5f, 0};
    DeskPanel = addSprite(this, "Desk_Panel.png", {384, 0}, 5, bottom);
    Pager.buildArrows(this, screenRatio());
    DeskExtra1 = addSprite(this, "Tool_desk_1x.png", {150, 30}, 6, bottom);
    DeskExtra4 = addSprite(this, "Tool_desk_4x.png", {968, 20}, 6, bottom);
    DeskExtra7 = addSprite(this, "Tool_desk_7x.png", {968, 20}, 6, bottom);
    DeskExtra16 = addSprite(this, "Tool_desk_16x.png", {1268, 0}, 6, bottom);
    for (int k = 1; k <= 16; ++k) {
        // There are ten hairs for sixteen tools, and EyebrowHair has no slot beyond 10.
        if (k <= 10) {
            EyebrowHair[k] = addSprite(this, "Spa_Eyebrow_Cut.png", kHair[k].place, 4, {0, 0});
            EyebrowHair[k]->setRotation(kHair[k].rotation);
            EyebrowHair[k]->setFlippedX(k >= 6);
        }
        ToolDesk[k] = addSprite(this, numberedName("Tool_desk_", k), kTool[k].desk, 6, bottom);
        HeldTool[k] = addSprite(this, numberedName("Tool_up_", k), kParked, 10, kTool[k].heldAnchor);
        // At z -1 the dot lies beneath the background, so it can serve hit tests without being
        // seen.
        ProbeDot[k] = addSprite(this, "dott_sprite.png", kParked, -1);
        // Setting the scale replaces the one the sprite had, so the screen factors are multiplied
        // in again.
        ProbeDot[k]->setScale(kTool[k].probeScale * sx_, kTool[k].probeScale * sy_);
    }
    // z 9 keeps a pad that lies on the eye below the held tools at z 10.
    LeftPad.pad = addSprite(this, "Tool_up_10.png", kParked, 9, bottom);
    RightPad.pad = addSprite(this, "Tool_up_10X.png", kParked, 9, bottom);
    LeftPad.desk = addSprite(this, "Tool_desk_10x.png", {968, 50}, 6, bottom);
    RightPad.desk = addSprite(this, "Tool_desk_10x.png", {1068, 50}, 6, bottom);
    RightPad.desk->setFlippedX(true);
}

void SpaScene::buildMarkers() {
    SteamParticle = ParticleSystem::create("Stream_Part.plist");
    SteamParticle->setPosition({64, 161});
    // As a child of the held steamer the steam follows it, and its position counts in the steamer
    // picture's own space.
    HeldTool[15]->addChild(SteamParticle, 0);
    PowderParticle = ParticleSystem::create("Powder_Part.plist");
    PowderParticle->setPosition({10, 130});
    HeldTool[16]->addChild(PowderParticle, 0);
    // The point where noseStripMove lays the strip; the two have to agree.
    NoseTarget = addSprite(this, "dott_sprite.png", {384, 505}, -1);
    // The pad targets repeat the points at which padMove lays the pads, so a change here needs the
    // same change there.
    LeftPad.target = addSprite(this, "dott_sprite.png", {291, 565}, -1);
    LeftPad.target->setScale(0.5f * sx_, 0.5f * sy_);
    RightPad.target = addSprite(this, "dott_sprite.png", {497, 565}, -1);
    RightPad.target->setScale(0.5f * sx_, 0.5f * sy_);
    LeftPad.probe = addSprite(this, "dott_sprite.png", kFar, -1);
    RightPad.probe = addSprite(this, "dott_sprite.png", kFar, -1);
    PimpleHint = addSprite(this, "Spa_Pimp_Hint.png", kParked, 11);
    NoseHint = addSprite(this, "Spa_Nose_Hint.png", {384, 508}, 9, {0.5f, 0});
    // This hint keeps its place and is switched by visibility, while the pimple hint follows the
    // probe and is parked.
    NoseHint->setVisible(false);
}

// Turns each row into a HeldToolSpec that points at sprites and flags of this scene, so the
// sprites must exist before it runs.
void SpaScene::fillToolTable() {
    struct Item {
        int id;
        int page;
        const char* sound;
    };
    // The page of each item has to agree with the page that fillPages puts its desk sprite on.
    static constexpr Item kItems[] = {
        {1, 1, "Spa_soap.mp3"},         {2, 1, "Spa_Shower.mp3"},       {3, 1, "Spa_Towel.mp3"},
        {4, 2, "Spa_Mask_Sound.mp3"},   {5, 2, "Spa_Shower.mp3"},       {6, 2, "Spa_Towel.mp3"},
        {7, 3, "Spa_Mask_Sound.mp3"},   {8, 3, "Spa_Shower.mp3"},       {9, 3, "Spa_Towel.mp3"},
        {101, 4, "Spa_Pouch.mp3"},      {102, 4, "Spa_Pouch.mp3"},      {11, 4, "Spa_twizer_Sound.mp3"},
        {12, 5, "Spa_Pimple.mp3"},      {13, 5, "Anc_S.mp3"},           {14, 5, "Nose_S.mp3"},
        {15, 6, "Spa_Stream_Sound.mp3"}, {16, 6, "Blush_S.mp3"}};
    for (const Item& item : kItems) {
        HeldToolSpec spec;
        spec.id = item.id;
        spec.page = item.page;
        spec.pickupSound = item.sound;
        if (item.id == 101 || item.id == 102) {
            // A reference is needed because the spec keeps the address of the pad's flag; the
            // address of a local copy would dangle after this pass.
            EyePad& pad = item.id == 101 ? LeftPad : RightPad;
            spec.desk = pad.desk;
            spec.held = pad.pad;
            spec.probe = pad.probe;
            spec.probeOffset = Vec2{0, 50};
            spec.pickable = &pad.free;
        } else {
            spec.desk = ToolDesk[item.id];
            spec.held = HeldTool[item.id];
            spec.probe = ProbeDot[item.id];
        }
        switch (item.id) {
            case 2: case 5: case 8: spec.probeOffset = Vec2{-20, 150}; break;
            case 3: case 6: case 9: spec.probeOffset = Vec2{0, 80}; break;
            case 11: spec.probeOffset = Vec2{-180, 87}; break;
            case 12: spec.probeOffset = Vec2{120, 5}; break;
            case 13: spec.probeOffset = Vec2{-15, 120}; break;
            case 14:
                spec.keepsIcon = true;
                // noseStripMove clears this flag when the strip is laid, and T_14_Release sets it
                // again 4 s later.
                spec.pickable = &NoseStripFree;
                break;
            case 15: case 16: spec.probe = nullptr; break;  // the drop parks only the held sprite
            default: break;
        }
        Tools.add(spec);
    }
}

// The order of the calls gives the page numbers, since the pager reads page n from slot n - 1. Six
// pages make the five page changes that Show_Phase_1 to Show_Phase_5 stand for.
void SpaScene::fillPages() {
    Pager.addPage({ToolDesk[1], DeskExtra1, ToolDesk[2], ToolDesk[3]});
    Pager.addPage({ToolDesk[4], DeskExtra4, ToolDesk[5], ToolDesk[6]});
    Pager.addPage({DeskExtra7, ToolDesk[7], ToolDesk[8], ToolDesk[9]});
    Pager.addPage({ToolDesk[10], LeftPad.desk, RightPad.desk, ToolDesk[11]});
    Pager.addPage({ToolDesk[12], ToolDesk[13], ToolDesk[14]});
    Pager.addPage({ToolDesk[15], DeskExtra16, ToolDesk[16]});
}
