#pragma once
// Level 10, the dress-up: the character with the face the make-up level left
// her (its items and tints, read once at the build), blinking. Eight item
// categories on two pages of a button column at the left edge open their
// fifteen items in the side thumbnail panel; the hair, the dress, the
// flowers item and the shoes are tinted with the upright hue slider. The
// done button switches to photo mode: the background changes, the camera
// and share buttons write a picture of the look and ask the host to save or
// share it, and the next button leads home. The level saves nothing.
#include <array>

#include "dressup/DressUpCategories.h"
#include "engine/widgets/Slider.h"
#include "makeup/HueSlider.h"
#include "makeup/SpriteWithHue.h"
#include "makeup/ThumbPanel.h"
#include "shell/EyeBlink.h"
#include "shell/PlayScene.h"

class DressUpScene : public PlayScene {
public:
    static engine::Scene* createScene();
    static DressUpScene* create() { return engine::createInitialised<DressUpScene>(); }
    bool init() override;
    const char* className() const override { return "DressUpScene"; }

    bool onTouchBegan(engine::Touch& touch) override;

    void valueChanged(engine::Slider* sender);
    void TapSound2() const { playTapSound(); }
    void Vocal_Sound() const { praiseVoice(); }

    // CategoryPage n shown: its four buttons in their slots, the others parked.
    void Show_Tool_1() { showCategoryPage(1); }
    void Show_Tool_2() { showCategoryPage(2); }
    // Photo mode: the dressing controls out, camera, share, background and
    // next in. Runs once (its button parks itself).
    void Done_Method();
    // A picture of the look, then the host asked to save or share it; the
    // host is asked only when the file was written.
    void Camera_Method();
    void Share_Method();

    // Read by tests and the node dump.
    engine::Sprite* background() const { return Background; }
    engine::Sprite* categoryButton(int c) const { return CategoryButton[std::size_t(c)]; }
    engine::Sprite* itemLayer(int c) const { return Item[std::size_t(c)]; }
    SpriteWithHue* hueLayer(int target) const { return Tints[std::size_t(target)].sprite; }
    engine::Sprite* pageUpArrow() const { return PageUp; }
    engine::Sprite* pageDownArrow() const { return PageDown; }
    engine::Sprite* cameraButton() const { return Camera; }
    engine::Sprite* shareButton() const { return Share; }
    engine::Sprite* doneButton() const { return Done; }
    engine::Sprite* backgroundButton() const { return BackgroundButton; }
    engine::Sprite* homeButton() const { return Next; }
    engine::Slider* hueSlider() const { return HueSlider; }
    const ThumbPanel& thumbPanel() const { return Panel; }
    int hueTarget() const { return HueTarget; }
    int openCategory() const { return Panel.openCategory(); }
    int backgroundNumber() const { return BackgroundNumber; }
    bool eyesClosed() const { return Blink && Blink->eyesClosed(); }

    // The face layers, in build order.
    enum Face { kBlush, kEyeShadow, kEyeWhite, kEyes, kLiner, kEyelash, kClosedEyelash, kEyebrow, kClosedLids, kLips,
                kFaceLayers };
    engine::Sprite* faceLayer(Face f) const { return FaceLayer[f]; }

private:
    void buildFace();
    void buildItemLayers();
    void buildControls();
    void closeEyes();
    void openEyes();

    void showCategoryPage(int page);
    void categoryPageTapped(int page);
    void categoryTapped(int c);
    void itemPicked(int c, int item);
    void itemFeedback(int c);
    void changeBackground();
    void goHome();
    // Draws the scene with the capture-hidden controls hidden and writes the
    // picture; the controls are shown again on every way out.
    bool capturePicture();

    engine::Sprite* Background = nullptr;
    int BackgroundNumber = 1;
    std::array<engine::Sprite*, kFaceLayers> FaceLayer{};
    // Item layers and category buttons by category number.
    std::array<engine::Sprite*, 10> Item{};
    std::array<engine::Sprite*, 10> CategoryButton{};
    engine::Slider* HueSlider = nullptr;
    int HueTarget = 0;
    HueParts Tints{};
    // Holds OpenCategory and ThumbPage.
    ThumbPanel Panel;
    engine::Sprite* PageUp = nullptr;
    engine::Sprite* PageDown = nullptr;
    engine::Sprite* Camera = nullptr;
    engine::Sprite* Share = nullptr;
    engine::Sprite* Done = nullptr;
    engine::Sprite* BackgroundButton = nullptr;
    engine::Sprite* Next = nullptr;
    EyeBlink* Blink = nullptr;
};
