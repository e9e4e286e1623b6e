/*
 * Builds the dress-up scene and runs its blink and its tinting. init() resets the tints, then
 * creates the slider, the face, the item layers and the controls, filling the tables that later
 * calls index: FaceLayer for the blink, Item and CategoryButton by category number, and Tints by
 * hue target. The face and some items start from choices held in globals, while the category
 * tables supply images, places and tint targets. After init() the code here runs from callbacks,
 * either the blink's pair or a change of the slider.
 */
#include "dressup/DressUpScene.h"

#include "engine/particles/ParticleSystem.h"
#include "shell/GameState.h"
#include "shell/Sounds.h"

using namespace engine;
using namespace dressup;

namespace {

ChromeStyle dressUpChrome() {
    ChromeStyle s;
    s.spots = {{{-310, -450}, {-200, -450}, {-90, -450}, {20, -450}}};
    s.settingsSound = "Click_2.mp3";
    s.tapSound = "Click_2.mp3";
    s.logsMenuClosed = true;
    s.praiseRange = 20;
    s.praiseFallback = "Velly_Sound.mp3";
    s.settingsOnTop = true;
    return s;
}

ThumbPanelStyle dressUpPanel() {
    ThumbPanelStyle s;
    // Families are indexed by category number, so the slots of unused numbers such as 7 are left
    // as they were.
    for (int c : kOrder) {
        s.families[std::size_t(c)] = kRows[std::size_t(c)].thumbs;
        s.order.push_back(c);
    }
    s.panelOpen = {700, 522};
    s.upOpen = {709.465027f, 820};
    s.downOpen = {709.465027f, 223};
    return s;
}

constexpr BlinkTimes kBlink{1.0f, 0.2f, 3.0f};
constexpr Vec2 kParked{50000, 50000};
constexpr Vec2 kFace{367, 849};

}  // namespace

Scene* DressUpScene::createScene() { return sceneHolding<DressUpScene>(); }

bool DressUpScene::init() {
    if (!Layer::init()) return false;
    listenForKeys();
    // A new copy starts untinted; the make-up's globals are only read.
    HairFlagcolor = DressFlagcolor = ShoeFlagColor = nathdiColorFlag = 0;
    HueTarget = 0;
    BackgroundNumber = 1;
    readScreen();

    // The slider starts parked with HueTarget at 0; categoryTapped chooses a part before it brings
    // the slider on screen.
    HueSlider = addHueSlider(this, {kParked, screenRatio(), true}, [this](Slider* s) { valueChanged(s); });
    Background = addSprite("dressup_bg_1.png", {384, 512}, 0);
    ParticleSystem* bubbles = ParticleSystem::create("Bubble_BG_Part.plist");
    bubbles->setPosition(at(384, 512));
    bubbles->setScale(sx_, sy_);
    addChild(bubbles, 0);
    addSprite(numberedName("dressup_character_", SELECTED_CHAR), {368, 497}, 1);
    buildFace();
    buildItemLayers();
    buildControls();
    // The panel itself must exist by now; buildControls has just built it.
    Panel.buildThumbnails();

    buildChrome(dressUpChrome(), &DressUpScene::createScene);
    listenForTouches();
    // Started after buildFace, because both callbacks use the FaceLayer sprites.
    Blink = EyeBlink::start(this, kBlink, [this] { closeEyes(); }, [this] { openEyes(); });
    return true;
}

void DressUpScene::buildFace() {
    // Places and scales a hue sprite by hand and returns it with its own type, so that the caller
    // can still tint it.
    auto hue = [this](const std::string& image, Vec2 design, int z) {
        SpriteWithHue* s = SpriteWithHue::create(image);
        s->setPosition(at(design));
        s->setScale(sx_, sy_);
        addChild(s, z);
        return s;
    };
    SpriteWithHue* blush = hue(numberedName("dressup_blush_", BRIDGE_BLUZER), kBody, 1);
    blush->setHue(DrawmaskGlagColor);
    // With number 0 the sprite is still created, only hidden, because the blink reorders it on
    // every close and open.
    SpriteWithHue* shadow = hue(numberedName("dressup_eye_shadow_", BRIDGE_EYESHADOW), kFace, 1);
    shadow->setVisible(BRIDGE_EYESHADOW != 0);
    if (TiaraFlagColor != 0.0f) shadow->setHue(TiaraFlagColor);
    FaceLayer[kEyeWhite] = addSprite("DU_white_eyes.png", kBody, 2);
    SpriteWithHue* eyes = hue(numberedName("dressup_eye_", BRIDGE_EYES), kFace, 2);
    if (hatFlagColor != 0.0f) eyes->setHue(hatFlagColor);
    FaceLayer[kLiner] = addSprite("DU_liner.png", kBody, 2);
    FaceLayer[kEyelash] = addSprite(numberedName("dressup_eyelash_", BRIDGE_EYELASH), kFace, 2);
    // Takes the same number as the open eyelash, so the two match when the blink swaps them.
    FaceLayer[kClosedEyelash] = addSprite(numberedName("dressup_close_eyelash_", BRIDGE_EYELASH), kFace, 2);
    FaceLayer[kClosedEyelash]->setVisible(false);
    FaceLayer[kEyebrow] = addSprite(numberedName("dressup_eyebrow_", BRIDGE_EYEBROW), kBody, 2);
    FaceLayer[kClosedLids] = addSprite(numberedName("dressup_close_", SELECTED_CHAR), kBody, 2);
    FaceLayer[kClosedLids]->setVisible(false);
    SpriteWithHue* lips = hue(numberedName("dressup_lips_", BRIDGE_LIPS), kNeck, 2);
    if (bracelateColorFlag != 0.0f) lips->setHue(bracelateColorFlag);
    FaceLayer[kBlush] = blush;
    FaceLayer[kEyeShadow] = shadow;
    FaceLayer[kEyes] = eyes;
    FaceLayer[kLips] = lips;
}

void DressUpScene::buildItemLayers() {
    for (const ItemLayer& l : kItemLayers) {
        // The hairstyle and, when chosen, the earrings and necklace come
        // from the make-up; the hair stays untinted whatever it had there.
        std::string image = l.built;
        bool shown = l.shown;
        if (l.category == kHairstyles) image = numberedName("dressup_hair_", BRIDGE_HAIR);
        // Zero means nothing was chosen, and is also the answer for all other categories.
        const int fromMakeUp = l.category == kNecklace ? BRIDGE_NECKLACE : l.category == kEarrings ? BRIDGE_EARINGS : 0;
        Sprite* s = nullptr;
        if (l.hue) {
            s = SpriteWithHue::create(image);
            s->setPosition(at(l.at));
            s->setScale(sx_, sy_);
            addChild(s, l.z);
        } else {
            s = addSprite(image, l.at, l.z);
        }
        // With BRIDGE_NECKLACE at 3, for example, the layer built from dressup_necklace_1.png
        // changes to dressup_necklace_3.png and shows; at 0 it stays hidden.
        if (fromMakeUp != 0) {
            shown = true;
            s->setTexture(numberedName(kRows[std::size_t(l.category)].items, fromMakeUp));
        }
        s->setVisible(shown);
        Item[std::size_t(l.category)] = s;
        // The cast relies on the two tables agreeing: each category with a hueTarget (hair, dress,
        // flowers, shoes) must have hue set in kItemLayers, or the sprite is not a SpriteWithHue.
        if (int t = kRows[std::size_t(l.category)].hueTarget)
            Tints[std::size_t(t)] = {static_cast<SpriteWithHue*>(s), kRows[std::size_t(l.category)].stored};
    }
}

void DressUpScene::buildControls() {
    PageUp = addSprite("Up_Arrow.png", {60, 850}, 10);
    // Dimmed because page 1 is the one showing; categoryPageTapped swaps the two opacities.
    PageUp->setOpacity(100);
    PageDown = addSprite("Down_Arrow.png", {60, 190}, 10);
    // Page 1 in its slots; page 2 waits just off the left edge.
    for (int c : kColumn) {
        const CategoryRow& row = kRows[std::size_t(c)];
        // The place at -68 serves only until the first page change, after which showCategoryPage
        // sends hidden buttons to kParked.
        CategoryButton[std::size_t(c)] = addSprite(row.button, {row.page == 1 ? 65.0f : -68.0f, row.slotY}, 10);
    }
    // The photo buttons wait at kParked, out of reach of the hit tests, until Done_Method brings
    // them in.
    Camera = addSprite("camera.png", kParked, 10);
    Share = addSprite("share.png", kParked, 10);
    Done = addSprite("right.png", {700, 60}, 10);
    BackgroundButton = addSprite("BG_BTN.png", kParked, 10);
    Next = addSprite("next.png", kParked, 10);
    Panel.buildPanel(this, screenRatio(), dressUpPanel());
}

// ---- blink and slider ----------------------------------------------------

void DressUpScene::closeEyes() {
    // Drawn over the closed lids while they are shut.
    reorderChild(FaceLayer[kEyeShadow], 2);
    FaceLayer[kEyelash]->setVisible(false);
    FaceLayer[kClosedEyelash]->setVisible(true);
    FaceLayer[kClosedLids]->setVisible(true);
}

// Puts back what closeEyes changed, with the shadow again at z 1, below the eyes. Its visibility
// is left alone, so a face without eye shadow stays that way.
void DressUpScene::openEyes() {
    reorderChild(FaceLayer[kEyeShadow], 1);
    FaceLayer[kEyelash]->setVisible(true);
    FaceLayer[kClosedEyelash]->setVisible(false);
    FaceLayer[kClosedLids]->setVisible(false);
}

// Also reached when code sets the slider, so HueTarget has to name the right part before setValue
// is called, as categoryTapped does.
void DressUpScene::valueChanged(Slider* sender) { tintHuePart(Tints, HueTarget, sender->getValue()); }
