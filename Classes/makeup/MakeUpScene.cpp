/*
 * Builds the make-up level, swaps the face between open and shut eyes, and turns touches into
 * calls on the desk, the side panel and the choices. A touched thumbnail reaches itemTapped, which
 * changes a layer in Face and, for a completing category, leads through choiceFeedback to
 * COMPLETE_METHOD. Tints take another path: a slider value goes to valueChanged and on to the part
 * that HueTarget selects in Tints. The category number ties the tables together, indexing kRows,
 * Face, CategoryButton and DoneFlag alike.
 */
#include "makeup/MakeUpScene.h"

#include "makeup/MakeUpCategories.h"
#include "shell/GameState.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;
using makeup::kRows;

namespace {

ChromeStyle makeUpChrome() {
    ChromeStyle s;
    s.settingsSound = "Button.mp3";
    s.tapSound = "Tap_Sound.mp3";
    s.logsMenuClosed = true;
    s.praiseRange = 20;
    s.praiseFallback = "Velly_Sound.mp3";
    return s;
}

// The button waits far outside the design area until COMPLETE_METHOD moves it to (600, 850).
NextButtonStyle makeUpNextButton() {
    NextButtonStyle s;
    s.parked = {5000000, 5000000};
    s.z = 100;
    s.pulses = false;
    s.tagged = false;
    return s;
}

ThumbPanelStyle makeUpPanel() {
    ThumbPanelStyle s;
    for (int c = 1; c <= MakeUpScene::kCategories; ++c) {
        s.families[std::size_t(c)] = kRows[c].thumbs;
        s.order.push_back(c);
    }
    s.panelOpen = {695, 522};
    s.upOpen = {709.465027f, 830};
    s.downOpen = {709.465027f, 210};
    return s;
}

constexpr BlinkTimes kBlink{0.5f, 0.3f, 3.0f};

}  // namespace

Scene* MakeUpScene::createScene() { return sceneHolding<MakeUpScene>(); }

bool MakeUpScene::init() {
    if (!Layer::init()) return false;
    listenForKeys();
    // Every visit starts untinted; the item globals keep the last choices.
    DeskPage = 0;
    HueTarget = 0;
    DoneFlag.fill(0);
    hatFlagColor = TiaraFlagColor = DrawmaskGlagColor = bracelateColorFlag = 0;
    readScreen();

    HueSlider = addHueSlider(this, {{5000, 5000}, screenRatio(), false}, [this](Slider* s) { valueChanged(s); });
    buildFace();
    Panel.buildPanel(this, screenRatio(), makeUpPanel());
    buildNextButton(makeUpNextButton());
    Panel.buildThumbnails();
    buildDesk();

    buildChrome(makeUpChrome(), &MakeUpScene::createScene);
    listenForTouches();
    // Started after buildFace, because both callbacks use the face layers without a null check.
    Blink = EyeBlink::start(this, kBlink, [this] { closeEyes(); }, [this] { openEyes(); });
    scheduleOnce(&MakeUpScene::Screen_Sound, 1.0f);
    return true;
}

void MakeUpScene::buildFace() {
    auto hue = [this](const char* image, Vec2 design, int z) {
        SpriteWithHue* s = SpriteWithHue::create(image);
        s->setPosition(at(design));
        s->setScale(sx_, sy_);
        addChild(s, z);
        return s;
    };
    Background = addSprite("makeup_bg.png", {384, 512}, 0);  // the visible centre
    Body = addSprite("Spa_Body_1.png", {357, -70}, 0, {0.5f, 0});
    SpriteWithHue* eyeShadow = hue("makeup_eye_shadow_1.png", {383, 618}, 1);
    eyeShadow->setVisible(false);
    WhiteEyes = addSprite("MU_eye_white.png", {384, 512}, 2);
    Eyeliner = addSprite("MU_spa_eyes.png", {384, 512}, 5);
    Face[kEyebrow] = addSprite("makeup_eyebrow_1.png", {384, 512}, 9);
    SpriteWithHue* eyes = hue("makeup_eyes_1.png", {383, 618}, 5);
    ClosedEyes = addSprite("MU_spa_close_1.png", {384, 512}, 2);
    ClosedEyes->setVisible(false);
    // Both lash layers start with item 5, and itemTapped gives them the same new number, so the
    // lashes match across a blink.
    ClosedEyelash = addSprite("makeup_close_eyelash_5.png", {383, 618}, 5);
    ClosedEyelash->setVisible(false);
    Face[kEyelash] = addSprite("makeup_eyelash_5.png", {383, 618}, 5);
    SpriteWithHue* blush = hue("makeup_blush_1.png", {384, 512}, 2);
    blush->setVisible(false);
    SpriteWithHue* lips = hue("makeup_lips_1.png", {384, 350}, 9);
    Face[kNecklace] = addSprite("makeup_necklace_1.png", {384, 350}, 9);
    Face[kNecklace]->setVisible(false);
    Face[kHair] = addSprite("makeup_hair_1.png", {384, 512}, 9);
    Face[kEarrings] = addSprite("makeup_erring_1.png", {384, 350}, 9);
    Face[kEarrings]->setVisible(false);
    DeskPanel = addSprite("Desk_Panel.png", {384, 0}, 10, {0.5f, 0});

    Face[kEyes] = eyes;
    Face[kEyeShadow] = eyeShadow;
    Face[kBlush] = blush;
    Face[kLips] = lips;
    // The cast holds only because the rows with a hue target are the four layers made by hue()
    // above. A new tinted row needs a SpriteWithHue layer too. For example, blush is category 6
    // with target 3, so Tints[3] gets Face[6] and the address of its global.
    for (int c = 1; c <= kCategories; ++c)
        if (int t = kRows[c].hueTarget) Tints[std::size_t(t)] = {static_cast<SpriteWithHue*>(Face[std::size_t(c)]), kRows[c].hue};
}

Sprite* MakeUpScene::faceLayer(int c) const { return c >= 1 && c <= kCategories ? Face[std::size_t(c)] : nullptr; }

// ---- blink, opening sound, completion ----------------------------------

void MakeUpScene::closeEyes() {
    // The shift is relative, so closeEyes and openEyes must alternate: two closes in a row would
    // leave the eyebrow 1 too low after one open.
    Sprite* eyebrow = Face[kEyebrow];
    eyebrow->setPositionY(eyebrow->getPositionY() - 1.0f);
    // Drawn over the closed lids while they are shut.
    reorderChild(Face[kEyeShadow], 2);
    for (Sprite* s : {Face[kEyes], WhiteEyes, Eyeliner, Face[kEyelash]}) s->setVisible(false);
    ClosedEyes->setVisible(true);
    ClosedEyelash->setVisible(true);
}

void MakeUpScene::openEyes() {
    Sprite* eyebrow = Face[kEyebrow];
    eyebrow->setPositionY(eyebrow->getPositionY() + 1.0f);
    reorderChild(Face[kEyeShadow], 1);
    // Shown without asking whether an item was chosen, so only layers visible from the build
    // belong here. The eye shadow is left out because a blink would otherwise reveal it before its
    // first choice.
    for (Sprite* s : {Face[kEyes], Face[kEyelash], WhiteEyes, Eyeliner}) s->setVisible(true);
    ClosedEyelash->setVisible(false);
    ClosedEyes->setVisible(false);
}

void MakeUpScene::Screen_Sound(float) { playEffect("makeup_sound.mp3"); }

void MakeUpScene::COMPLETE_METHOD() {
    // Rows that don't complete are skipped, so hair or eyebrows never hold the level back. With
    // eye shadow, blush, lips and earrings chosen, the loop still returns at category 9 until a
    // necklace is picked. Once all are set, each further completing choice runs the two calls
    // below again.
    for (int c = 1; c <= kCategories; ++c)
        if (kRows[c].completes && DoneFlag[std::size_t(c)] != 1) return;
    NextButton->setPosition(at(600, 850));
    unlockLevel(10);
}

// ---- slider ------------------------------------------------------------

void MakeUpScene::Slider_IN() { HueSlider->setPosition(at(100, 512)); }

// Clearing the target as well as moving the slider means that a later value change is only logged.
// The next tinted category or choice sets HueTarget again.
void MakeUpScene::Slider_OUT() {
    HueTarget = 0;
    HueSlider->setPosition(at(5000, 5000));
}

void MakeUpScene::valueChanged(Slider* sender) { tintHuePart(Tints, HueTarget, sender->getValue()); }

void MakeUpScene::Tool_Sound() const { playEffect("Tap_Sound.mp3"); }

// ---- touches -----------------------------------------------------------

bool MakeUpScene::onTouchBegan(Touch& touch) {
    // Every test runs on every touch: one touch may act on two targets.
    SparkleStart = touchHead(touch);
    if (onNextButton()) {
        playEffect("Tap_Sound.mp3");
        NextButton->runAction(pressPulse(sx_, sy_));
        goToLevelMap();
    }
    if (NextArrow->getBoundingBox().containsPoint(TouchPoint)) nextArrowTapped();
    if (PrevArrow->getBoundingBox().containsPoint(TouchPoint)) prevArrowTapped();

    // Tests the button where it stands now, so a tap during a desk slide counts at the moving
    // position.
    auto hit = [this](int c) { return CategoryButton[std::size_t(c)]->getBoundingBox().containsPoint(TouchPoint); };
    if (hit(kHair))
        categoryTapped(kHair);
    else if (hit(kEyes))
        categoryTapped(kEyes);
    // Starts at 3, as hair and eyes are handled above, where hair wins if both are hit. Here every
    // hit counts, and the last one decides the open category.
    for (int c = kEyeShadow; c <= kCategories; ++c)
        if (hit(c)) categoryTapped(c);

    if (Panel.downArrow()->getBoundingBox().containsPoint(TouchPoint)) Panel.pageDown();
    if (Panel.upArrow()->getBoundingBox().containsPoint(TouchPoint)) Panel.pageUp();
    Panel.pickThumbnails(TouchPoint, [this](int c, int item) { itemTapped(c, item); });
    return true;
}

