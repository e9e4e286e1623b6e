// The middle of the foot spa: the feet leave, the hot-water jug brings the
// fish bath, the flower jug and basket the flower bath, each bath resting 9 s
// on the waiting clock; then the tools of the second half slide in.
#include "care/Foot_Spa.h"
#include "engine/actions/Actions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// Fish_1 at 12.0 s and Character2Hide at 10.5 s have their own fixed delays, chosen to fall after
// this soak. With the hot jug the clock starts at 0.5 + 1.5 = 2.0 s and stops at 11.0 s, one
// second before Fish_1. A longer soak needs both delays raised as well.
constexpr float kSoak = 9.0f;
constexpr Vec2 kFeetHome{384, 720};
// Same x as home and 1024 more in y, so the feet slide in a straight line.
constexpr Vec2 kFeetAway{384, 1744};
constexpr Vec2 kTub{240.235733f, 339.283691f};
constexpr Vec2 kJugHome{751, 1015};
constexpr Vec2 kBasketHome{384, 100};
}  // namespace

// RedDotParticle schedules this once the sixth nail is clean. The feet need 1 s to leave, so
// Plate_1 at 1.2 s shows the jug after they have gone, while the old tools are still on their 3 s
// slide.
void Foot_Spa::ToolHide(float) {
    Feet->runAction(MoveTo::create(1.0f, at(kFeetAway)));
    const std::pair<Sprite*, float> firstHalf[] = {{SoapDesk, 123.623466f},   {SoapHeld, 144.60347f},
                                                   {ShowerDesk, 100},         {ShowerHeld, 2000},
                                                   {CutterDesk, 126.649216f}, {ScrubDesk, 122.758972f},
                                                   {ScrubBrush, 96.607849f}};
    for (const auto& [sprite, y] : firstHalf) sprite->runAction(MoveTo::create(3.0f, at(-2000, y)));
    scheduleOnce(&Foot_Spa::Plate_1, 1.2f);
}

void Foot_Spa::Plate_1(float) {
    Hint.sprite()->setVisible(true);
    for (int k = 1; k <= 3; ++k) HotJug[k]->setVisible(true);
    // 1 lets onTouchBegan pick the jug. hotJugPoured sets 100, which fails that test, so a poured
    // jug cannot be picked again.
    JugReady = 1;
}

// Shared by both jugs. The tool number, 45 for hot and 55 for flower, decides which array later
// moves and the lift work on. Slot 0 of the array is unused.
void Foot_Spa::pickJug(Sprite* const jug[4], int tool) {
    playEffect("Click_1.mp3");
    Hint.sprite()->setVisible(false);
    // A dropped jug pulses from jugEnded; that must stop before the sprites follow the finger.
    for (int k = 1; k <= 3; ++k) jug[k]->stopAllActions();
    ActiveTool = tool;
}

void Foot_Spa::jugMoved(Sprite* const jug[4]) {
    jug[1]->setPosition(TouchPoint);
    jug[2]->setPosition(TouchPoint + at(0, 50));
    jug[3]->setPosition(TouchPoint + at(0, 50));
    // The feet came back after the fish bath, so the flower jug's first move sends them out again.
    // The flag keeps later moves from starting the same action over.
    if (jug == FlowerJug && FlowerPourBegun == 0) {
        FlowerPourBegun = 1;
        Feet->runAction(MoveTo::create(0.5f, at(kFeetAway)));
    }
    if (!jug[1]->getBoundingBox().intersectsRect(TubTarget->getBoundingBox())) return;
    // The array's address tells the jugs apart. Both pours clear ActiveTool, so the lift that
    // follows does not reach jugEnded and the jug stays at the tub.
    if (jug == HotJug)
        hotJugPoured();
    else
        flowerJugPoured();
}

// Reached only when the jug is let go short of the tub. Its ready flag is still 1, so it can be
// picked again.
void Foot_Spa::jugEnded(Sprite* const jug[4]) {
    for (int k = 1; k <= 3; ++k) jug[k]->setPosition(at(kJugHome));
    Hint.sprite()->setVisible(true);
    for (int k = 1; k <= 3; ++k) pulse(jug[k]);
    ActiveTool = 0;
}

void Foot_Spa::hotJugPoured() {
    playEffect("Shoes_Sound.mp3");
    for (int k = 1; k <= 3; ++k) HotJug[k]->setPosition(at(kTub));
    ActiveTool = 0;
    JugReady = 100;
    // BoilWaterHide brings this back to x 384 after the flower bath.
    BackgroundUp->runAction(MoveTo::create(1.0f, at(-616, 512)));
    scheduleOnce(&Foot_Spa::CharcterCome, 0.5f);
    scheduleOnce(&Foot_Spa::Fish_1, 12.0f);
}

void Foot_Spa::CharcterCome(float) {
    Feet->runAction(MoveTo::create(1.5f, at(kFeetHome)));
    reorderChild(Feet, 50);
    for (int k = 1; k <= 4; ++k) Fish[k]->runAction(FadeIn::create(0.5f));
    // The clock waits the 1.5 s the feet take to arrive.
    scheduleOnce(&Foot_Spa::Clock_Start, 1.5f);
}

void Foot_Spa::Clock_Start(float) {
    Clock.start(kSoak);
    scheduleOnce(&Foot_Spa::Clock_Stop, kSoak);
}

void Foot_Spa::Clock_Stop(float) {
    Clock.stop();
    ShawerParticl();
}

void Foot_Spa::ShawerParticl() {
    Vocal_Sound();
    Sparkle = burst("MKU_Hair.plist", at(384, 512), 200, true);
}

void Foot_Spa::Fish_1(float) {
    for (int k = 1; k <= 4; ++k) Fish[k]->runAction(FadeOut::create(0.5f));
    Feet->runAction(MoveTo::create(1.0f, at(kFeetAway)));
    scheduleOnce(&Foot_Spa::Fish_1_Hide, 1.5f);
}

void Foot_Spa::Fish_1_Hide(float) {
    Feet->runAction(MoveTo::create(1.0f, at(kFeetHome)));
    // Raised to 50 here; flowerJugPoured lowers it to 4 so that the returning feet, at 50, are
    // drawn over it.
    reorderChild(FlowerJug[1], 50);
    // Off the right edge by 2000 screen points, whatever the ratio.
    for (int k = 1; k <= 3; ++k) HotJug[k]->runAction(MoveTo::create(1.0f, {kTub.x * sx_ + 2000, kTub.y * sy_}));
    scheduleOnce(&Foot_Spa::Prarticals, 0);
    scheduleOnce(&Foot_Spa::BoilWaterShow, 1.5f);
}

// Runs after each bath. A later step moves the sparkle out of view: BoilWaterShow after 1.5 s,
// CharcterCome3 after 2 s.
void Foot_Spa::Prarticals(float) {
    BathSparkle = ParticleSystem::create("Complete.plist");
    BathSparkle->setPosition(at(384, 512));
    BathSparkle->setScale(sx_, sy_);
    addChild(BathSparkle, 100);
    Vocal_Sound();
}

void Foot_Spa::BoilWaterShow(float) {
    if (BathSparkle) BathSparkle->setPosition(at(2000, 2000));
    Hint.sprite()->setVisible(true);
    for (int k = 1; k <= 3; ++k) FlowerJug[k]->setVisible(true);
    FlowerJugReady = 1;
}

void Foot_Spa::flowerJugPoured() {
    playEffect("Shoes_Sound.mp3");
    reorderChild(FlowerJug[1], 4);
    FlowerJug[1]->setPosition(at(kTub));
    FlowerJug[2]->setPosition(at(240.235733f, 339.283295f));
    FlowerJug[3]->setPosition(at(235.235733f, 359.283691f));
    Sparkle = burst("BowlParticle.plist", at(384, 500), 200, true);
    FlowerBasket->runAction(MoveTo::create(1.0f, at(kBasketHome)));
    ActiveTool = 0;
    FlowerJugReady = 100;
    // The feet arrive at 0.5 + 1.0 = 1.5 s, when dde makes the basket pickable; the basket has
    // been in place since 1.0 s.
    scheduleOnce(&Foot_Spa::CharcterCome2, 0.5f);
}

void Foot_Spa::CharcterCome2(float) {
    Feet->runAction(MoveTo::create(1.0f, at(kFeetHome)));
    reorderChild(Feet, 50);
    scheduleOnce(&Foot_Spa::dde, 1.0f);
}

void Foot_Spa::dde(float) {
    reorderChild(HintArrow, 160);
    showHintArrowAt({384, 200});
    FlowerBasketReady = 1;
}

void Foot_Spa::pickBasket() {
    playPickupSound("Dress_Sound.mp3");
    HintArrow->setVisible(false);
    FlowerBasket->stopAllActions();
    ActiveTool = 5;
}

void Foot_Spa::basketMoved() {
    FlowerBasket->setPosition(TouchPoint);
    if (!FlowerBasket->getBoundingBox().intersectsRect(BasketTarget->getBoundingBox())) return;
    playEffect("Shoes_Sound.mp3");
    // The tilt takes 1 s, so at 1.1 s the full basket is swapped for the empty one and the clock
    // starts. The clock stops at 10.1 s, and the feet leave at 10.5 s.
    FlowerBasket->runAction(RotateTo::create(1.0f, -45));
    scheduleOnce(&Foot_Spa::Flowerdwskhide, 1.1f);
    ActiveTool = 0;
    FlowerBasketReady = 100;
    FlowerBasketPoured = 1;
    scheduleOnce(&Foot_Spa::Clock_Start, 1.1f);
    scheduleOnce(&Foot_Spa::Character2Hide, 10.5f);
}

// A pour clears ActiveTool, so this handles only a basket let go too early; it goes home and stays
// pickable.
void Foot_Spa::basketEnded() {
    FlowerBasket->setVisible(true);
    FlowerBasket->setPosition(at(kBasketHome));
    HintArrow->setVisible(true);
    ActiveTool = 0;
}

void Foot_Spa::Flowerdwskhide(float) {
    PetalWater->setVisible(true);
    FlowerBasket->setVisible(false);
    FlowerBasketEmpty->setVisible(true);
}

void Foot_Spa::Character2Hide(float) {
    Feet->runAction(MoveTo::create(1.5f, at(kFeetAway)));
    scheduleOnce(&Foot_Spa::BoilWaterHide, 2.0f);
}

void Foot_Spa::BoilWaterHide(float) {
    if (Sparkle) {
        Sparkle->setPosition({2000, 2000});
        Sparkle->setVisible(false);
    }
    for (int k = 1; k <= 3; ++k)
        FlowerJug[k]->runAction(MoveTo::create(1.5f, {383.081482f * sx_ + 2000, 492.981018f * sy_}));
    FlowerBasket->runAction(MoveTo::create(1.5f, at(384, -200)));
    FlowerBasketEmpty->runAction(MoveTo::create(1.5f, at(384, -200)));
    PetalWater->runAction(MoveTo::create(1.5f, {383.081482f * sx_ + 2000, 600 * sy_}));
    scheduleOnce(&Foot_Spa::Prarticals, 0);
    // The slides above last at most 1.5 s, so the feet come back to a cleared tub.
    scheduleOnce(&Foot_Spa::CharcterCome3, 2.0f);
    BackgroundUp->runAction(MoveTo::create(1.0f, at(384, 512)));
    const std::pair<Sprite*, Vec2> secondHalf[] = {
        {TowelDesk, {200, 100}}, {ShinerDesk, {384, 120}}, {PolishBottle, {550, 80}}, {PolishDesk, {600, 80}}};
    for (const auto& [sprite, place] : secondHalf)
        sprite->runAction(EaseBackOut::create(MoveTo::create(1.0f, at(place))));
}

void Foot_Spa::CharcterCome3(float) {
    if (BathSparkle) BathSparkle->setPosition(at(2000, 2000));
    Feet->runAction(MoveTo::create(1.0f, at(kFeetHome)));
    reorderChild(Feet, 50);
    // Entry 0 is a filler so that places[k] matches TowelDrop[k].
    const Vec2 places[5] = {{}, {272, 623}, {246, 495}, {530, 631}, {503, 495}};
    for (int k = 1; k <= 4; ++k) TowelDrop[k]->runAction(MoveTo::create(1.0f, at(places[k])));
    reorderChild(HintArrow, 160);
    showHintArrowAt({200, 200});
    // Opens the towel branch of onTouchBegan, which shuts out the shiner and the polish until
    // TowelPartcl sets 100.
    TowelReady = 1;
}
