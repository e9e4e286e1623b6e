/*
 * Runs the controls laid over a play scene: a four-item menu that folds onto its first item, and a
 * next button that slides in when a level is finished. buildChrome stores the style and the
 * restart factory, and the menu callbacks, sounds and slides read them later. MenuClosed decides
 * whether a settings press opens or closes the menu, while touchHead closes an open one on a
 * touch. completeLevel moves the button made by buildNextButton, so that must have run first.
 */
#include "shell/PlayScene.h"

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
// The items get consecutive tags, 1001 to 1004; settings_Action compares the first item's tag with
// this base.
constexpr int kSettingsTag = 1001;
// Also the delay before menuItemsInPlace, so the items are enabled when their slide ends.
constexpr float kMenuSlide = 0.5f;
}  // namespace

void PlayScene::buildChrome(const ChromeStyle& style, std::function<Scene*()> restart) {
    style_ = style;
    restart_ = std::move(restart);
    static const char* const images[4] = {"setting.png", "home.png", "music_on.png", "Refresh.png"};
    const std::function<void(Node*)> callbacks[4] = {
        [this](Node* s) { settings_Action(s); }, [this](Node* s) { HomeMethod(s); },
        [this](Node* s) { IsSound(s); }, [this](Node* s) { restartgame(s); }};
    // Index i links picture, callback and open spot, so the three lists must keep the same order.
    for (int i = 0; i < 4; ++i) {
        MenuItemImage* item = MenuItemImage::create(images[i], images[i], callbacks[i]);
        item->setPosition(at(style_.spots[i]));
        item->setTag(kSettingsTag + i);
        if (style_.averagedItemScale)
            item->setScale((sx_ + sy_) / 2);
        else
            item->setScale(sx_, sy_);
        Items[i] = item;
    }
    SettingsMenu = Menu::create();
    if (style_.settingsOnTop)
        for (int i = 3; i >= 0; --i) SettingsMenu->addChild(Items[i]);
    else
        for (MenuItemImage* item : Items) SettingsMenu->addChild(item);
    addChild(SettingsMenu, style_.menuZ);

    // The menu is built at its open spots and then folds onto the settings spot. The three moving
    // items are disabled at once, or they could take presses meant for the settings item they lie
    // on.
    for (int i = 1; i < 4; ++i) {
        Items[i]->runAction(MoveTo::create(kMenuSlide, at(style_.spots[0])));
        Items[i]->setEnabled(false);
    }
    MenuClosed = true;

    // MUSIC outlives the scene, so picture and audio state are set from it here and a choice made
    // earlier carries over.
    if (MUSIC == 1) {
        applyPlaySceneSound(true);
        Items[2]->setNormalImage("music_on.png");
    } else {
        Items[2]->setNormalImage("music_off.png");
        applyPlaySceneSound(false);
    }
    if (style_.stopsToolSoundsAtBuild) {
        stopEffect(Idea_Sound);
        stopEffect(VocalSound);
    }
}

// The style is kept because bringNextButtonIn reads its easing later. The default parked x of 900
// lies beyond the 768-unit design width, so the button waits off the right edge.
Sprite* PlayScene::buildNextButton(const NextButtonStyle& style) {
    nextStyle_ = style;
    NextButton = addSprite("next.png", style.parked, style.z);
    if (style.tagged) NextButton->setTag(1);
    if (style.pulses) NextButton->runAction(pulseForever(sx_, sy_, 0.9f, 0.2f));
    return NextButton;
}

void PlayScene::bringNextButtonIn() {
    FiniteAction* move = MoveTo::create(1.0f, at(700, 800));
    if (nextStyle_.backOut)
        NextButton->runAction(EaseBackOut::create(move));
    else
        NextButton->runAction(EaseBackInOut::create(move));
}

// The touch point is stored first, so the returned value and a following onNextButton call both
// refer to this touch.
Vec2 PlayScene::touchHead(Touch& touch) {
    takeTouch(touch);
    if (!MenuClosed) closeMenu();
    return TouchPoint;
}

// False while no button has been built. The box and TouchPoint are both in the layer's
// coordinates, so they compare directly.
bool PlayScene::onNextButton() const {
    return NextButton && NextButton->getBoundingBox().containsPoint(TouchPoint);
}

void PlayScene::closeMenu() {
    // Drops an enable still pending from the last opening. With an open at 0 s, a close at 0.2 s
    // and a reopen at 0.3 s, the old timer would come due at 0.5 s, well before the new slide ends
    // at 0.8 s.
    unschedule(&PlayScene::menuItemsInPlace);
    for (int i = 1; i < 4; ++i) {
        Items[i]->setEnabled(false);
        Items[i]->runAction(MoveTo::create(kMenuSlide, at(style_.spots[0])));
    }
    MenuClosed = true;
    // settings_Action ignores presses under another tag, so closing puts the expected one back.
    Items[0]->setTag(kSettingsTag);
}

void PlayScene::openMenu() {
    // The items answer once in place: sliding out they still lie over the
    // settings button, and a quick second tap there would restart the level
    // or leave it instead of closing the menu.
    for (int i = 1; i < 4; ++i) Items[i]->runAction(MoveTo::create(kMenuSlide, at(style_.spots[i])));
    MenuClosed = false;
    scheduleOnce(&PlayScene::menuItemsInPlace, kMenuSlide);
}

void PlayScene::menuItemsInPlace(float) {
    // A scene that has disabled the settings button keeps the others off too.
    if (MenuClosed || !Items[0]->isEnabled()) return;
    for (int i = 1; i < 4; ++i) Items[i]->setEnabled(true);
}

void PlayScene::settings_Action(Node*) {
    log("tag=%d", style_.logsMenuClosed ? int(MenuClosed) : getTag());
    if (Items[0]->getTag() != kSettingsTag) return;
    playSettingsSound();
    if (MenuClosed)
        openMenu();
    else
        closeMenu();
}

void PlayScene::IsSound(Node*) {
    // Played before MUSIC changes, so the press that turns sound on is itself silent: playEffect
    // still sees 0.
    playTapSound();
    if (MUSIC == 0) {
        Items[2]->setNormalImage("music_on.png");
        applyPlaySceneSound(true);
        MUSIC = 1;
    } else {
        Items[2]->setNormalImage("music_off.png");
        applyPlaySceneSound(false);
        MUSIC = 0;
    }
}

void PlayScene::HomeMethod(Node*) {
    playTapSound();
    Director::instance().replaceScene(HelloWorld::createScene(), 0.5f);
}

void PlayScene::restartgame(Node*) {
    playTapSound();
    // Resumes a paused director before the switch, so the fresh scene does not start frozen. With
    // an empty restart_ this is all the press does.
    Director::instance().resume();
    if (restart_) Director::instance().replaceScene(restart_(), 0.5f);
}

void PlayScene::onKeyReleased(int keyCode) {
    if (keyCode == int(KeyCode::Back)) goToLevelMap();
}

void PlayScene::onTouchMoved(Touch& touch) { takeTouch(touch); }

void PlayScene::onTouchEnded(Touch& touch) {
    takeTouch(touch);
    log("X==>%f,Y==%f", double(TouchPoint.x), double(TouchPoint.y));
}

void PlayScene::goToLevelMap() { Director::instance().replaceScene(Level_Screen::createScene(), 0.5f); }

// Only the listeners are paused; the layer's timers keep running, which is what lets Touch_Resume
// end the pause.
void PlayScene::Touch_Pause(float seconds) {
    pauseListeners();
    scheduleOnce(&PlayScene::Touch_Resume, seconds);
}

void PlayScene::Touch_Resume(float) { resumeListeners(); }

void PlayScene::playTapSound() const { playEffect(style_.tapSound); }
void PlayScene::playSettingsSound() const { playEffect(style_.settingsSound); }

void PlayScene::praiseVoice() const {
    // praiseRange must not be 0, as it is the divisor. With 20, a random 28 gives 8 + 1 = 9 and
    // plays Vocal_S_9.mp3, while 29 gives 10 and plays the fallback; 11 of the 20 values fall
    // back.
    unsigned n = Random::next() % style_.praiseRange + 1;
    if (n <= 9) {
        playEffect(numberedName("Vocal_S_", int(n), ".mp3"));
    } else {
        playEffect(style_.praiseFallback);
    }
}

void PlayScene::unlockLevel(int level) {
    int* flag = unlockFlag(level);
    // A level without a flag is skipped entirely, so nothing is stored for it either.
    if (!flag) return;
    *flag = 1;
    KeyValueStore::instance().setInteger(unlockKey(level), 1);
    KeyValueStore::instance().flush();
}

// level is the one to open, not the one just finished.
void PlayScene::completeLevel(const std::string& sound, int level) {
    playEffect(sound);
    bringNextButtonIn();
    unlockLevel(level);
}

void PlayScene::onExit() {
    // The flag guards the stop, so a stale id in VocalSound is left alone when no loop runs. Both
    // stops come before the base class takes the layer off stage.
    if (VocalSoundFlag == 1) stopWorkLoop();
    stopOwnLoops();
    Layer::onExit();
}
