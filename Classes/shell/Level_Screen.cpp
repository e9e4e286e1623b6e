/*
 * Shows a scrolling map with ten level buttons and opens the chosen level. init builds each button
 * locked, places it, starts its wobble and then gives the unlocked ones their open picture and a
 * pulse. A click stores the level number, Go_Check tests its unlock flag, and Level_Method looks
 * up the scene factory and switches scenes. The unlock flags are read for pictures only in init,
 * but again for access at each click.
 */
#include "shell/Level_Screen.h"

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "shell/AdCall_Jni.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/LevelScenes.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
struct LevelPlace {
    float x, y, firstRotation;
};
// Entry 0 is blank so that the level number is the index. The rotations alternate between 5 and
// -5, which makes neighbouring buttons lean opposite ways.
constexpr LevelPlace kLevelPlaces[11] = {
    {}, {676, 123, 5}, {479, 237, -5}, {315, 352, 5}, {496, 483, -5}, {310, 634, 5},
    {508, 785, -5}, {339, 950, 5}, {518, 1096, -5}, {359, 1256, 5}, {503, 1402, -5},
};

// One wobble leg: 1 s to 3 s.
float wobbleLeg() { return 1.0f + 2.0f * float(Random::next()) / 4294967295.0f; }

}  // namespace

Scene* Level_Screen::createScene() { return sceneHolding<Level_Screen>(); }

bool Level_Screen::init() {
    if (!Layer::init()) return false;
    // No level has the number 0, so Go_Check does nothing until a click stores a real one.
    SelectedLevel = 0;
    AdCall_Jni::showFullScreenAd();
    listenForKeys();
    readScreen();

    ParticleSystem* sparkle = ParticleSystem::create("Main_BG_Part.plist");
    sparkle->setPosition(at(384, 1024));
    sparkle->setScale(sx_, sy_);
    addChild(sparkle, 1);

    Scroll = ScrollView::create();
    Scroll->setAnchorPoint({0.5f, 0});
    Scroll->setPosition(at(384, 0));
    Scroll->setContentSize(VisibleSize);
    Scroll->setBounceEnabled(false);
    Scroll->setScrollBarEnabled(false);
    // The content is 1771 design units tall, enough to hold the highest button, level 10 at y
    // 1402.
    Scroll->setInnerContainerSize({VisibleSize.width, 1771 * sy_});
    addChild(Scroll, 0);
    // Level 1 sits lowest, at y 123, so the map travels to its bottom end to bring the first
    // levels into view.
    Scroll->scrollToBottom(5.0f, true);

    Sprite* map = Sprite::create("levelscreen_bg.png");
    map->setAnchorPoint({0.5f, 0});
    map->setPosition(at(384, 0));
    map->setScale(sx_, sy_);
    Scroll->addChild(map);

    ParticleSystem* snow = ParticleSystem::create("Snow_BG.plist");
    snow->setPosition(at(384, 1024));
    snow->setScale(sx_, sy_);
    addChild(snow, 10);

    HomeButton = ImageButton::create("home.png", "home.png");
    HomeButton->setAnchorPoint({0.5f, 0.5f});
    HomeButton->setTouchEnabled(true);
    HomeButton->setScale(sx_, sy_);
    HomeButton->setSizeFixedToFirstImage(true);
    HomeButton->setPosition(at(70, 70));
    HomeButton->addClickListener([this](Node*) { Home_Method(); });
    // The home button belongs to the layer and not to the scroll view, so it stays put while the
    // map moves.
    addChild(HomeButton, 0);

    for (int n = 1; n <= 10; ++n) {
        std::string lock = numberedName("Lock_Level_", n);
        ImageButton* b = ImageButton::create(lock, lock);
        b->setAnchorPoint({0.5f, 0.5f});
        b->setTouchEnabled(true);
        b->setScale(sx_, sy_);
        b->setSizeFixedToFirstImage(true);
        b->setPosition(at(500000, 500000));
        // n is captured by value, so each listener keeps its own level number after the loop has
        // ended.
        b->addClickListener([this, n](Node*) {
            SelectedLevel = n;
            Go_Check();
        });
        Scroll->addChild(b);
        LevelButton[n] = b;
    }
    for (int n = 1; n <= 10; ++n) LevelButton[n]->setPosition(at(kLevelPlaces[n].x, kLevelPlaces[n].y));
    for (int n = 1; n <= 10; ++n) {
        // Each button draws its own two durations, so a full swing takes 2 to 6 s and the buttons
        // drift out of step.
        float d1 = wobbleLeg();
        float d2 = wobbleLeg();
        float r = kLevelPlaces[n].firstRotation;
        // Level 1 turns to 5 degrees, then to -5, and repeats.
        LevelButton[n]->runAction(
            RepeatForever::create(Sequence::create({RotateTo::create(d1, r), RotateTo::create(d2, -r)})));
    }
    for (int n = 1; n <= 10; ++n) {
        // Locked levels keep the lock picture and the wobble alone; they can still be clicked, and
        // Go_Check turns the click away.
        if (*unlockFlag(n) != 1) continue;
        std::string open = numberedName("Level_", n);
        LevelButton[n]->loadNormalImage(open);
        LevelButton[n]->loadPressedImage(open);
        // The pulse acts on scale and the wobble on rotation, so both run on one button.
        LevelButton[n]->runAction(pulseForever(sx_, sy_, 0.98f, 0.5f));
    }
    listenForTouches();
    return true;
}

void Level_Screen::Go_Check() {
    // The null test must come before the read, because unlockFlag returns null outside 1 to 10.
    if (int* flag = unlockFlag(SelectedLevel); flag && *flag == 1) Level_Method(SelectedLevel);
}

void Level_Screen::Level_Method(int n) {
    LevelSceneFactory factory = levelSceneFactory(n);
    // The factory is checked before any effect starts, and as it is null outside 1 to 10 this also
    // guards the button index below.
    if (!factory) {
        log("Level %d is not in the game yet", n);
        return;
    }
    LevelButton[n]->runAction(pressPulse(sx_, sy_, 1.1f));
    if (MUSIC == 1) {
        playEffect("Click_1.mp3");
        playEffect(numberedName("Lvl_S", n, ".mp3"));
    }
    ParticleSystem* burst = ParticleSystem::create("puzzleExplosion.plist");
    Scroll->addChild(burst, 5);
    // Burst and button share the scroll view as parent, so the button's position can be used
    // unchanged and the burst moves with the map.
    burst->setPosition(LevelButton[n]->getPosition());
    // The factory builds the level's scene right here, before the one-second change begins.
    Director::instance().replaceScene(factory(), 1.0f);
}

void Level_Screen::Home_Method() {
    playEffect("Click_2.mp3");
    HomeButton->runAction(pressPulse(sx_, sy_, 1.1f));
    Director::instance().replaceScene(HelloWorld::createScene(), 1.0f);
}

// Touches on the layer are only recorded; levels and home open through the buttons' click
// listeners.
bool Level_Screen::onTouchBegan(Touch& touch) {
    takeTouch(touch);
    return true;
}

void Level_Screen::onTouchMoved(Touch& touch) { takeTouch(touch); }

void Level_Screen::onTouchEnded(Touch& touch) {
    takeTouch(touch);
    log("x==>%f,y==>%f", TouchPoint.x, TouchPoint.y);
}

void Level_Screen::onKeyReleased(int keyCode) {
    // The Back key goes home without the click sound or button pulse, and in half the time the
    // home button takes.
    if (keyCode == int(KeyCode::Back)) Director::instance().replaceScene(HelloWorld::createScene(), 0.5f);
}
