/*
 * Builds the foot scene and wires its tools. `init` reads the screen, lets the builders create the
 * sprites in their starting state, and finally has `defineTools` point the tool records at them.
 * Much of what later steps need already exists from the start, kept out of sight by opacity 0,
 * visibility off or a place far off screen. Places are written in design units and turned into
 * screen units by at() or addSprite. Which tool answers a touch is decided by CareStep, or by
 * TowelReady for the towel.
 */
#include "care/Foot_Spa.h"

#include "care/CareChrome.h"
#include "engine/actions/Actions.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {

// Slot 0 of these tables is an empty filler, so that toes, shines, targets and nails can be
// numbered from 1 like the member arrays.
constexpr Vec2 kToeDot[11] = {{},         {155, 416}, {186, 376}, {215, 342}, {252, 322}, {307, 324},
                              {464, 321}, {520, 321}, {557, 341}, {588, 373}, {616, 414}};
constexpr Vec2 kWetShine[5] = {{}, {272, 623}, {246, 495}, {530, 631}, {503, 495}};
constexpr const char* kWetShineImage[5] = {"", "FS_Water_1.png", "FS_Water_3.png", "FS_Water_2.png",
                                           "FS_Water_4.png"};
constexpr Vec2 kCutTarget[5] = {{}, {461, 320}, {518, 323}, {557, 341}, {585, 372}};
constexpr Vec2 kDirtyNail[7] = {{},
                                {152.380035f, 413.162323f},
                                {251.217651f, 327.303375f},
                                {306.127472f, 325.306641f},
                                {460.873352f, 326.305023f},
                                {554.719177f, 342.278778f},
                                {583.671631f, 375.22467f}};
// Picture numbers skip 5, so they can't be replaced by k: nail 5 uses picture 6 and nail 6 uses
// picture 7.
constexpr int kDirtyNailImage[7] = {0, 1, 2, 3, 4, 6, 7};

// One fish's endless swim between two design points: `eachWay` is the seconds for a single
// crossing, and `flipped` is the mirroring used on the way from start to turn.
struct FishSwim {
    Vec2 start, turn;
    float eachWay;
    bool flipped;
};
constexpr FishSwim kFish[5] = {{},
                               {{165, 360}, {580, 360}, 4.0f, false},
                               {{120, 460}, {640, 460}, 3.0f, false},
                               {{640, 560}, {120, 560}, 4.5f, true},
                               {{580, 660}, {165, 660}, 5.0f, true}};

}  // namespace

Scene* Foot_Spa::createScene() { return sceneHolding<Foot_Spa>(); }

void Foot_Spa::TapSound() const { playEffect("towel touch.mp3"); }

void Foot_Spa::pulse(Sprite* sprite) { sprite->runAction(pulseForever(sx_, sy_, 1.1f, 0.4f)); }

// The order matters: the builders scale by sx_ and sy_, so the screen is read before them, and
// `defineTools` copies sprite pointers, so it has to follow the builders that create them or the
// records would hold null. CareStep 1 opens the chain with the soap.
bool Foot_Spa::init() {
    if (!Layer::init()) return false;
    listenForKeys();
    CareStep = 1;
    listenForTouches();
    readScreen();

    buildFeet();
    buildWashing();
    buildNailWork();
    buildBathProps();
    buildSecondHalfTools();
    buildNextButton(careChainNextButton());
    buildChrome(tapSoundChrome(), &Foot_Spa::createScene);
    defineTools();
    return true;
}

void Foot_Spa::buildFeet() {
    Background = addSprite("FSpa_BG.png", {384, 512}, 0);
    BackgroundUp = addSprite("FSpa_BG_Up.png", {384, 512}, 0);
    Feet = addSprite("FSpa_Body.png", {384, 720}, 0);
    // The toe overlays share the feet's frame, so they sit in its unscaled
    // local space and take its scale.
    const Vec2 toeFrame{253.5f, 415.5f};
    // Coats is configured before the loop below hands it each toe's dot, shiner and polish.
    Coats.configure(this, {});
    for (int k = 1; k <= 10; ++k) {
        Sprite* overlays[3];
        const char* images[3] = {"FSpa_Nail_", "FSpa_Polish_", "FSpa_Shiner_"};
        for (int i = 0; i < 3; ++i) {
            overlays[i] = Sprite::create(numberedName(images[i], k));
            overlays[i]->setPosition(toeFrame);
            // Only the bare nail (i = 0) shows at first; polish and shiner start at opacity 0.
            if (i > 0) overlays[i]->setOpacity(0);
            Feet->addChild(overlays[i]);
        }
        ToeNail[k] = overlays[0];
        ToePolish[k] = overlays[1];
        ToeShiner[k] = overlays[2];
        ToeDot[k] = addSprite("dottttttt.png", {0, 0}, -1);
        ToeDot[k]->setScale(0.5f * sx_, 0.5f * sy_);
        Coats.add(ToeDot[k], ToeShiner[k], ToePolish[k]);
    }
    for (int k = 1; k <= 10; ++k) ToeDot[k]->setPosition(at(kToeDot[k]));
}

void Foot_Spa::buildWashing() {
    Dirt[1] = addSprite("FS_Dirty_1.png", {208.344452f, 595.856506f}, 0);
    Dirt[2] = addSprite("FS_Dirty_2.png", {585.698608f, 536.85437f}, 0);
    // The water emits from the start, far off screen, in unscaled units.
    ShowerSpray.build(this, {2000, 2000}, {sx_, sx_}, 10);
    DeskPanel = addSprite("Desk_Panel.png", {384, 0}, 5, {0.5f, 0});
    Foam[1] = addSprite("FS_Soap_Bubble.png", {239.23735f, 622.817993f}, 5);
    Foam[2] = addSprite("FS_Soap_Bubble.png", {530.758545f, 622.817993f}, 5);
    Foam[2]->setFlippedX(true);
    for (int k = 1; k <= 2; ++k) Foam[k]->setOpacity(0);

    // Desk and held soap are two sprites with the same picture: the desk one hides while its twin
    // follows the finger. The twin is not hidden, only parked far off screen, at the point that
    // `defineTools` also gives as its rest.
    SoapDesk = addSprite("FS_Tool_Desk_1.png", {130, 80}, 6);
    SoapHeld = addSprite("FS_Tool_Desk_1.png", {5000000, 5000000}, 6);
    SoapProbe = addSprite("dottttttt.png", {5000000, 5000000}, -1, {0.5f, 0});
    ShowerDesk = addSprite("FS_Tool_Desk_2.png", {290, 120}, 6, {0.92f, 0.9f});
    ShowerProbe = addSprite("dottttttt.png", {5000, 5000}, -1);
    ShowerHeld = addSprite("FS_Tool_Desk_2.png", {20000000, 20000000}, 6, {0.92f, 0.9f});
    ShowerHeld->setVisible(false);
    for (int k = 1; k <= 4; ++k) {
        WetShine[k] = addSprite(kWetShineImage[k], kWetShine[k], 6);
        WetShine[k]->setOpacity(0);
    }
}

void Foot_Spa::buildNailWork() {
    CutterDesk = addSprite("FS_Tool_Desk_3.png", {475, 90}, 6);
    CutterProbe = addSprite("dottttttt.png", {5000000, 5000000}, -1);
    CutterAnim = addSprite("FS_Tool_Up_3.png", {5000000, 5000000}, 10, {0.5f, 1});
    CutterAnim->setVisible(false);
    for (int k = 1; k <= 4; ++k) NailTip[k] = addSprite(numberedName("FS_XNail_", k), {384, 662.75238f}, 6);
    for (int k = 1; k <= 4; ++k) CutTarget[k] = addSprite("dottttttt.png", kCutTarget[k], -50);
    for (int k = 1; k <= 4; ++k) {
        // Each arrow stands 30 design units above its target: target 1 at (461, 320) puts its
        // arrow at (461, 350).
        CutArrow[k] = addSprite("Arrow_Down.png", kCutTarget[k] + Vec2(0, 30), 6);
        CutArrow[k]->setScale(0.6f * sx_, 0.6f * sy_);
        CutArrow[k]->setVisible(false);
        CutArrow[k]->runAction(jumpInPlaceForever());
    }
    ScrubDesk = addSprite("FS_Tool_Desk_4.png", {635, 122}, 6);
    ScrubBrush = addSprite("FS_Tool_Up_4.png", {600, 70}, 10);
    for (int k = 1; k <= 6; ++k)
        DirtyNail[k] = addSprite(numberedName("FS_Nail_Dirty_", kDirtyNailImage[k]), kDirtyNail[k], 6);
    for (int k = 1; k <= 6; ++k) {
        ScrubArrow[k] = addSprite("Arrow_Down.png", {0, 0}, 6);
        ScrubArrow[k]->setVisible(false);
    }
    for (int k = 1; k <= 6; ++k) {
        // The nail's position is already in screen units, so only the offset of 40 goes through
        // at(). Converting the sum would scale the nail's part twice.
        ScrubArrow[k]->setPosition(DirtyNail[k]->getPosition() + at(0, 40));
        ScrubArrow[k]->setScale(0.6f * sx_, 0.6f * sy_);
        ScrubArrow[k]->runAction(jumpInPlaceForever());
    }
    // Starts above the soap on the desk, the tool that step 1 accepts.
    HintArrow = addSprite("Arrow_Down.png", {136.48291f, 230.447449f}, 100);
    HintArrow->runAction(jumpInPlaceForever());
}

void Foot_Spa::buildBathProps() {
    for (int k = 1; k <= 4; ++k) {
        const FishSwim& f = kFish[k];
        Fish[k] = Sprite::create("FS_Fish_1.png");
        Fish[k]->runAction(
            RepeatForever::create(Animate::create(Animation::createNumbered("FS_Fish_%d.png", 1, 4, 0.2f, 2, false))));
        Fish[k]->setPosition(at(f.start));
        Fish[k]->setScale(sx_, sy_);
        addChild(Fish[k], 51);
        Fish[k]->setOpacity(0);
        Fish[k]->setFlippedX(f.flipped);
        // A full lap is out, turn round, back, turn round: fish 1 takes 4 s from x 165 to 580 and
        // 4 s back, so 8 s in all. The last flip restores the starting direction, without which
        // the second lap would be swum backwards. The laps run from the build on, so a fish may be
        // anywhere on its path when it is faded in.
        Fish[k]->runAction(RepeatForever::create(Sequence::create({MoveTo::create(f.eachWay, at(f.turn)),
                                                                   FlipX::create(!f.flipped),
                                                                   MoveTo::create(f.eachWay, at(f.start)),
                                                                   FlipX::create(f.flipped)})));
    }
    Clock.build(this, screenRatio(), 5000);

    FlowerBasket = addSprite("FS_Flower_Fill.png", {384, -200}, 150);
    pulse(FlowerBasket);
    FlowerBasketEmpty = addSprite("FS_Flower_Empty.png", {384, 100}, 150);
    FlowerBasketEmpty->setVisible(false);
    PetalWater = addSprite("FS_Flower_Water_5.png", {384, 550}, 155);
    PetalWater->setVisible(false);
    BasketTarget = addSprite("dottttttt.png", {384, 662.75238f}, -50);
    BasketTarget->setVisible(false);

    TowelDesk = addSprite("FS_Tool_Desk_5.png", {968, 100}, 150);
    pulse(TowelDesk);
    TowelHeld = addSprite("FS_Tool_Up_5.png", {5000000, 5000000}, 155);
    TowelHeld->setVisible(false);
    // Each drop waits 1000 above its place on the feet, the wet shine's.
    for (int k = 1; k <= 4; ++k) TowelDrop[k] = addSprite(kWetShineImage[k], kWetShine[k] + Vec2(0, 1000), 55);

    // Shared by the hot water and flower jugs. The array parameter is really a pointer, so writing
    // jug[k] fills the member array passed in; slot 0 is left null. The three pictures of a jug
    // lie at different depths (z 4, 50 and 51) and all start hidden.
    const auto buildJug = [this](Sprite* jug[4], const char* image) {
        const Vec2 places[4] = {{}, {751, 1015}, {750, 1015}, {750, 1015}};
        const int zs[4] = {0, 4, 50, 51};
        for (int k = 1; k <= 3; ++k) {
            jug[k] = addSprite(numberedName(image, k), places[k], zs[k]);
            jug[k]->setVisible(false);
            jug[k]->setAnchorPoint({0.3f, 0.3f});
            pulse(jug[k]);
        }
    };
    buildJug(HotJug, "FS_Hot_Water_");
    Hint.attach(addSprite("Hint_Hand.png", {700, 910}, 61), sx_, sy_);
    Hint.sprite()->setVisible(false);
    // The glide from (700, 910) to (370, 470) is started while the hand is still hidden, so
    // showing it later needs no second start.
    Hint.Glide_Start(700, 910, 370, 470, 0.7f);
    TubTarget = addSprite("dottttttt.png", {240.235733f, 339.283691f}, -51);
    TubTarget->setVisible(false);
    buildJug(FlowerJug, "FS_Flower_Water_");
}

// These desk icons stand beyond the 768 wide design screen, so they are out of view until moved
// left: the shiner at x 1152 would come to the middle, 384, after a move of one width.
void Foot_Spa::buildSecondHalfTools() {
    ShinerDesk = addSprite("FS_Tool_Desk_6.png", {1152, 120}, 10);
    ShinerHeld = addSprite("FS_Tool_Desk_6.png", {5000, 5000}, 100, {0.5f, 0.2f});
    ShinerProbe = addSprite("dottttttt.png", {50000, 50000}, -1);
    PolishBottle = addSprite("FS_Tool_Desk_7.png", {1318, 80}, 10);
    PolishDesk = addSprite("FS_Tool_Desk_7x.png", {1368, 80}, 10);
    PolishHeld = addSprite("FS_Tool_Desk_7x.png", {50000, 50000}, 100, {0.5f, 0.2f});
    PolishProbe = addSprite("dottttttt.png", {50000, 50000}, -1);
}

// The records only point at sprites that the scene built. Each gate is a lambda that captures
// `this` and reads the live field at every touch, so a change of CareStep switches tools without
// touching the records. Since a gate compares with a single step, no two tools gated by CareStep
// can answer together. Step 5 has no record here.
void Foot_Spa::defineTools() {
    Soap.desk = SoapDesk;
    Soap.held = SoapHeld;
    Soap.probe = SoapProbe;
    Soap.heldRest = Soap.probeRest = {5000000, 5000000};
    Soap.pickable = [this] { return CareStep == 1; };
    Soap.pickupSound = "Spa_soap.mp3";

    Shower.desk = ShowerDesk;
    Shower.held = ShowerHeld;
    Shower.heldOffset = {-40, 70};
    // With the finger at design (300, 400) the shower head goes to (260, 470), its hit area to
    // (255, 550) and the water to (255, 535), so the washing happens above the finger.
    Shower.probe = ShowerProbe;
    Shower.probeOffset = {-45, 150};
    Shower.spray = &ShowerSpray;
    Shower.sprayOffset = {-45, 135};
    Shower.heldOnlyWhileMoving = true;
    Shower.pickable = [this] { return CareStep == 2; };
    Shower.pickupSound = "Spa_Shower.mp3";

    // The cutter on the desk is itself what follows the finger.
    Cutter.desk = Cutter.held = CutterDesk;
    Cutter.heldOffset = {0, 70};
    Cutter.probe = CutterProbe;
    Cutter.probeOffset = {0, 140};
    Cutter.hidesDesk = false;
    Cutter.heldRest = {475.954834f, 126.649216f};
    Cutter.pickable = [this] { return CareStep == 3; };
    Cutter.pickupSound = "Nail_Cutter_S.mp3";

    // The brush lies beside its bowl; either picks it.
    Scrub.desk = ScrubDesk;
    // With no probe set, the brush's own box is the hit area. It returns to (600, 70), the place
    // it was built at, because it is a visible desk icon and must not be parked off screen.
    Scrub.altDesk = Scrub.held = ScrubBrush;
    Scrub.hidesDesk = false;
    Scrub.heldRest = {600, 70};
    Scrub.pickable = [this] { return CareStep == 4; };
    Scrub.pickupSound = "Nail_Polish_S.mp3";

    Towel.desk = TowelDesk;
    Towel.held = TowelHeld;
    // The folded desk icon stays in view while the separate held towel moves, and the held one is
    // hidden again when put back.
    Towel.hidesDesk = false;
    Towel.heldOnlyWhileMoving = true;
    Towel.heldRest = {2000, 2000};
    // Gated by its own flag rather than by CareStep, so the towel answers only while TowelReady is
    // exactly 1.
    Towel.pickable = [this] { return TowelReady == 1; };
    Towel.pickupSound = "Spa_Towel.mp3";

    Shiner.desk = ShinerDesk;
    Shiner.held = ShinerHeld;
    Shiner.probe = ShinerProbe;
    // The hit area sits 150 design units above the finger. No rest is given, so held sprite and
    // probe go back to the record's default, (50000, 50000).
    Shiner.probeOffset = {0, 150};
    Shiner.pickable = [this] { return CareStep == 6; };
    Shiner.pickupSound = "Shiner_S.mp3";

    // The polish brush hides while held; its bottle stays on the desk.
    Polish.desk = PolishDesk;
    Polish.altDesk = PolishBottle;
    Polish.held = PolishHeld;
    Polish.probe = PolishProbe;
    Polish.probeOffset = {0, 100};
    Polish.pickable = [this] { return CareStep == 7; };
    Polish.pickupSound = "Polish_S.mp3";
}

// `point` is used as given, in screen units, so a design place has to go through at() first. The
// layer holds the system once it is added; the returned pointer lets the caller keep track of it.
ParticleSystem* Foot_Spa::burst(const std::string& file, Vec2 point, int z, bool scaled) {
    ParticleSystem* p = ParticleSystem::create(file);
    p->setPosition(point);
    if (scaled) p->setScale(sy_);
    addChild(p, z);
    return p;
}

// Takes a design point, unlike `burst`, and shows the one shared hint arrow there, so pointing at
// a new place takes it away from the old one.
void Foot_Spa::showHintArrowAt(Vec2 design) {
    HintArrow->setPosition(at(design));
    HintArrow->setVisible(true);
}
