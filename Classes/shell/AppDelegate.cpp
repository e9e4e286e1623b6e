#include "shell/AppDelegate.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/audio/Audio.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Log.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/ScreenLayer.h"

using engine::Audio;
using engine::Director;
using engine::KeyValueStore;

GameApplication* gameNativeEntry() {
    engine::logTagged("main", "native entry: creating the application");
    // A function-local static is built on the first call, and later calls return the same object.
    static GameApplication app;
    return &app;
}

std::string unlockKey(int level) { return numberedName("UNLOCK_LVL_", level, "_KEY"); }

namespace {
// Progress only grows: a level unlocked in the file or in this run stays so.
int keepProgress(const std::string&, int inFile, int setThisRun) { return std::max(inFile, setThisRun); }

void readUnlockFlags() {
    KeyValueStore& store = KeyValueStore::instance();
    ONE_TIME_LOAD = store.getInteger(kOneTimeLoadKey);
    for (int level = 1; level <= 10; ++level) *unlockFlag(level) = store.getInteger(unlockKey(level));
    // A first launch killed between its writes must not lock level 1 for good.
    UNLOCK_LVL_1 = 1;
}
}  // namespace

void GameApplication::initGLContextAttrs() {
    // Colour 8/8/8/8, depth 24, stencil 8: the software renderer needs none.
}

bool GameApplication::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    if (director.viewTitle().empty()) director.setViewTitle("My Game");
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);

    KeyValueStore& store = KeyValueStore::instance();
    store.setMergeRule(keepProgress);
    // A store locked at launch is read a little later; the map is built
    // from the flags then.
    store.setOnLoad(readUnlockFlags);
    ONE_TIME_LOAD = store.getInteger(kOneTimeLoadKey);
    if (ONE_TIME_LOAD == 0) {
        ONE_TIME_LOAD = 1;
        store.setInteger(kOneTimeLoadKey, ONE_TIME_LOAD);
        store.flush();
        for (int level = 1; level <= 10; ++level) {
            store.setInteger(unlockKey(level), *unlockFlag(level));
            store.flush();
        }
    }
    readUnlockFlags();

    if (MUSIC == 1) Audio::get().playMusic("BG.mp3", true);
    director.runWithScene(HelloWorld::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
    // The system may end a hidden app: values a lock refused try again now.
    KeyValueStore::instance().retry();
    if (MUSIC == 1) {
        Audio::get().pauseMusic();
        Audio::get().pauseAllEffects();
    }
}

void GameApplication::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    // With MUSIC at 0 the resume is skipped, so music the player turned off stays off on return.
    if (MUSIC == 1) {
        Audio::get().resumeMusic();
        Audio::get().resumeAllEffects();
    }
}
