#pragma once
// The chrome every play scene carries, written once and configured per
// scene: the settings menu (settings, home, sound, restart), the back key,
// the tap sounds, the praise voice, the layer's input pause, the next button
// and the unlock of the next level.
#include <array>
#include <functional>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "shell/ScreenLayer.h"

struct ChromeStyle {
    // Open spots of settings, home, sound, restart, relative to the menu
    // (the visible centre), in design units.
    std::array<engine::Vec2, 4> spots{{{-310, 300}, {-310, 180}, {-310, 60}, {-310, -60}}};
    // Items scaled (sx + sy) / 2 on both axes instead of (sx, sy).
    bool averagedItemScale = false;
    int menuZ = 1000;
    std::string settingsSound = "Tap_1.mp3";
    // Home, sound and restart items, and the scene's tap operation.
    std::string tapSound = "Tap_1.mp3";
    // "tag=%d" shows MenuClosed instead of the layer's tag.
    bool logsMenuClosed = false;
    // Praise: n = random mod praiseRange + 1; above 9 the fallback plays.
    unsigned praiseRange = 20;
    std::string praiseFallback = "Realy_Nice.mp3";
    // The face, arm, back and leg spa stop the pickup and work sounds at build.
    bool stopsToolSoundsAtBuild = false;
    // The menu holds restart, sound, home, settings: folded, the settings
    // item lies on top of the other three.
    bool settingsOnTop = false;
};

struct NextButtonStyle {
    engine::Vec2 parked{900, 800};
    int z = 50;
    bool pulses = true;
    // Tag 1 at build; the first counted touch sets it to 0.
    bool tagged = true;
    // Ease back-out on arrival, otherwise back-in-out.
    bool backOut = true;
};

class PlayScene : public ScreenLayer {
public:
    // Menu callbacks; each receives the pressed item.
    void settings_Action(engine::Node* sender);
    void IsSound(engine::Node* sender);
    void HomeMethod(engine::Node* sender);
    void restartgame(engine::Node* sender);
    // The back key leads to the level map (the handler does not run while
    // the layer's listeners are paused).
    void onKeyReleased(int keyCode) override;
    // Scenes without held tools need no more than this: the touch point
    // follows the finger, and a touch end logs where it lifted.
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    // Pauses the layer's own touch and key listeners for the given seconds;
    // the menu keeps answering.
    void Touch_Pause(float seconds);
    void Touch_Resume(float);

    bool menuClosed() const { return MenuClosed; }
    engine::MenuItemImage* menuItem(int index) const { return Items[index]; }
    engine::Sprite* nextButton() const { return NextButton; }

protected:
    // The menu, its fold-in and the sound state; after the scene's content.
    // `restart` builds a fresh copy of this scene.
    void buildChrome(const ChromeStyle& style, std::function<engine::Scene*()> restart);
    engine::Sprite* buildNextButton(const NextButtonStyle& style);
    // Slides the next button in to (700, 800) over 1 s.
    void bringNextButtonIn();
    // The head of every touch-began handler: the touch point, then closing
    // an open menu. Returns the touch point.
    engine::Vec2 touchHead(engine::Touch& touch);
    // Whether the touch point lies on the next button.
    bool onNextButton() const;
    void goToLevelMap();

    void playTapSound() const;
    void playSettingsSound() const;
    // The praise voice after a finished task.
    void praiseVoice() const;
    // Sets level n's flag, stores its key and flushes at once.
    static void unlockLevel(int level);
    // The end of a finished level: its sound, the next button sliding in,
    // and level n unlocked and saved.
    void completeLevel(const std::string& sound, int level);

    // Leaving the scene stops its live work loop.
    void onExit() override;
    // Scenes with a loop of their own (not in VocalSound) stop it here.
    virtual void stopOwnLoops() {}

    void closeMenu();
    void openMenu();
    void menuItemsInPlace(float);

    bool MenuClosed = true;
    engine::Sprite* NextButton = nullptr;
    engine::Menu* SettingsMenu = nullptr;
    // Settings, home, sound, restart.
    std::array<engine::MenuItemImage*, 4> Items{};

private:
    ChromeStyle style_;
    NextButtonStyle nextStyle_;
    std::function<engine::Scene*()> restart_;
};
