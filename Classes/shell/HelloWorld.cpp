/*
 * Builds the home screen in init, then lets timers and touches drive it. Most controls start
 * parked away from their final places; one-shot timers slide the buttons in and play the title
 * sound, while repeating ones wobble the title and blink the eyes. A new touch may open the level
 * map, call AdCall_Jni or flip MUSIC, the flag that the sound helpers and other screens share.
 */
#include "shell/HelloWorld.h"

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/AdCall_Jni.h"
#include "shell/EyeBlink.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

Scene* HelloWorld::createScene() { return sceneHolding<HelloWorld>(); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    // The ratio must be read before anything is placed, since at, addSprite and the scale calls
    // below depend on sx_ and sy_.
    readScreen();
    listenForKeys();

    // Both ids are globals that outlive the screen that set them, so a sound still running from
    // there ends here.
    stopEffect(Idea_Sound);
    stopEffect(VocalSound);

    Background = addSprite("mainscreen_bg.png", {384, 512}, 0);  // the visible centre

    ParticleSystem* snow = ParticleSystem::create("Snow_BG.plist");
    snow->setPosition(at(384, 1024));
    snow->setScale(sx_, sy_);
    addChild(snow, 0);

    Character = addSprite("Main_Char_1.png", {0, 0}, 4, {0, 0});
    // Covers the same spot as Character, which stays visible, so the blink only has to toggle this
    // one sprite.
    CloseEyes = addSprite("Main_Char_1x.png", {0, 0}, 4, {0, 0});
    CloseEyes->setVisible(false);

    Title = addSprite("mainscreen_title.png", {384, 1774}, 5);
    Title->runAction(EaseBackInOut::create(MoveTo::create(1.0f, at(384, 750))));

    PlayButton = addSprite("mainscreen_play_btn.png", {1318, 300}, 5);
    PlayButton->runAction(pulseForever(sx_, sy_, 0.9f, 1.0f));

    MoreButton = addSprite("more.png", {-100, 70}, 5);
    MoreButton->setScale(sx_, 0.8f * sy_);
    RateButton = addSprite("star.png", {870, 70}, 5);
    RateButton->setScale(sx_, 0.8f * sy_);
    MusicButton = addSprite("music_on.png", {384, -100}, 5);
    MusicButton->setScale(sx_, 0.8f * sy_);

    if (MUSIC == 0) {
        Audio::get().pauseMusic();
        MusicButton->setTexture("music_off.png");
    } else {
        Audio::get().resumeMusic();
        MusicButton->setTexture("music_on.png");
    }

    listenForTouches();
    scheduleOnce(&HelloWorld::Load_Title, 1.5f);
    scheduleOnce(&HelloWorld::load_btn, 1.0f);
    // With the default times the eyes close at 0.5 s, open at 0.7 s and close again at 3.7 s.
    EyeBlink::start(this, BlinkTimes{}, [this] { Eye_Close_1(0); }, [this] { Eye_Open_1(0); });
    schedule(&HelloWorld::Jelly_Effect, 3.0f);
    return true;
}

void HelloWorld::load_btn(float) {
    // The endless pulse from init goes on during the slide: one changes the scale, the other the
    // position.
    PlayButton->runAction(EaseBackInOut::create(MoveTo::create(1.0f, at(550, 300))));
    MoreButton->runAction(EaseBackInOut::create(MoveTo::create(2.0f, at(70, 70))));
    RateButton->runAction(EaseBackInOut::create(MoveTo::create(2.0f, at(700, 70))));
    MusicButton->runAction(EaseBackInOut::create(MoveTo::create(2.0f, at(384, 70))));
}

void HelloWorld::Load_Title(float) {
    // MUSIC is read when the timer fires, not at build; with sound off the stored id is left
    // alone.
    if (MUSIC == 1) VocalSound = int(playEffect("Title_Sound.mp3"));
}

void HelloWorld::Eye_Close_1(float) { CloseEyes->setVisible(true); }

void HelloWorld::Eye_Open_1(float) { CloseEyes->setVisible(false); }

void HelloWorld::Jelly_Effect(float) {
    // The 1 s drop is over before the first call at 3 s, so stopping all actions cannot leave the
    // title short of its place.
    Title->stopAllActions();
    Title->runAction(jellySquash(sx_, sy_));
}

// The touch handler plays the click before calling this, so switching off is heard, while
// switching on is silent because MUSIC is still 0 then.
void HelloWorld::sound_method() {
    if (MUSIC == 1) {
        Audio::get().pauseMusic();
        MusicButton->setTexture("music_off.png");
        MUSIC = 0;
    } else {
        Audio::get().resumeMusic();
        // A play scene's sound item silences the effects as well; turned on
        // here, sound must mean the clicks too, not only the music.
        if (Audio::get().effectsVolume() == 0.0f) Audio::get().setEffectsVolume(5.0f);
        MusicButton->setTexture("music_on.png");
        MUSIC = 1;
    }
}

// While progress locked at launch is still awaited, the map would show a
// first launch's locks over the player's levels: the home screen plays on
// and the map follows once the file is read or the wait is over.
void HelloWorld::openMap() {
    if (KeyValueStore::instance().loading()) {
        // A second tap during the wait finds the timer already scheduled and adds nothing.
        if (!isScheduled(&HelloWorld::openMapOnceRead)) schedule(&HelloWorld::openMapOnceRead, 0);
        return;
    }
    Director::instance().replaceScene(Level_Screen::createScene(), 0.5f);
}

void HelloWorld::openMapOnceRead(float) {
    if (KeyValueStore::instance().loading()) return;
    // Removed before the switch, so a later tick cannot ask for a second map.
    unschedule(&HelloWorld::openMapOnceRead);
    Director::instance().replaceScene(Level_Screen::createScene(), 0.5f);
}

bool HelloWorld::onTouchBegan(Touch& touch) {
    takeTouch(touch);
    // Each box is tested on its own: a touch inside two triggers both.
    if (PlayButton->getBoundingBox().containsPoint(TouchPoint)) {
        playEffect("Click_1.mp3");
        openMap();
    }
    if (MoreButton->getBoundingBox().containsPoint(TouchPoint)) {
        playEffect("Click_1.mp3");
        AdCall_Jni::MoreGame();
    }
    if (RateButton->getBoundingBox().containsPoint(TouchPoint)) {
        playEffect("Click_1.mp3");
        AdCall_Jni::RateGame();
    }
    if (MusicButton->getBoundingBox().containsPoint(TouchPoint)) {
        playEffect("Click_1.mp3");
        sound_method();
    }
    return true;
}

void HelloWorld::onTouchMoved(Touch& touch) { takeTouch(touch); }

void HelloWorld::onTouchEnded(Touch& touch) {
    takeTouch(touch);
    log("x==>%f,y==>%f", TouchPoint.x, TouchPoint.y);
}

void HelloWorld::onKeyReleased(int keyCode) {
    if (keyCode == int(KeyCode::Back)) AdCall_Jni::BackButtonClicked();
}
