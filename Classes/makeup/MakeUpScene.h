#pragma once
// Level 9, the make-up: the character's face over a make-up background.
// Nine categories on five pages of a bottom desk open their fifteen items in
// the side thumbnail panel; a tapped item goes on the face and its number
// into the category's global for the dress-up level. Eyes, eye shadow, blush
// and lips are hue sprites tinted by the upright slider, their angles kept
// in globals too. Choosing lips, eye shadow, blush, earrings and a necklace
// unlocks level 10.
#include <array>

#include "engine/widgets/Slider.h"
#include "makeup/HueSlider.h"
#include "makeup/SpriteWithHue.h"
#include "makeup/ThumbPanel.h"
#include "shell/EyeBlink.h"
#include "shell/PlayScene.h"

class MakeUpScene : public PlayScene {
public:
    // Category numbers (OpenCategory values), in the order every table of
    // the scene runs.
    enum Category { kHair = 1, kEyes, kEyeShadow, kEyelash, kEyebrow, kBlush, kLips, kEarrings, kNecklace };
    static constexpr int kCategories = 9;
    static constexpr int kDeskPages = 5;

    static engine::Scene* createScene();
    static MakeUpScene* create() { return engine::createInitialised<MakeUpScene>(); }
    bool init() override;
    const char* className() const override { return "MakeUpScene"; }

    bool onTouchBegan(engine::Touch& touch) override;

    void Screen_Sound(float);
    // Places the next button and saves level 10 once all five completing
    // categories have a choice.
    void COMPLETE_METHOD();
    // The slider stands at the left edge for HueTarget; out parks it and
    // clears HueTarget.
    void Slider_IN();
    void Slider_OUT();
    void valueChanged(engine::Slider* sender);
    void Tool_Sound() const;
    void Vocal_Sound() const { praiseVoice(); }

    // Read by tests and the node dump.
    engine::Sprite* categoryButton(int c) const { return CategoryButton[std::size_t(c)]; }
    // The face layer a category's choice changes (the open-eyes eyelash).
    engine::Sprite* faceLayer(int c) const;
    engine::Sprite* closedEyes() const { return ClosedEyes; }
    engine::Sprite* closedEyelash() const { return ClosedEyelash; }
    engine::Sprite* whiteEyes() const { return WhiteEyes; }
    engine::Sprite* eyeliner() const { return Eyeliner; }
    SpriteWithHue* hueSprite(int target) const { return Tints[std::size_t(target)].sprite; }
    engine::Slider* hueSlider() const { return HueSlider; }
    int hueTarget() const { return HueTarget; }
    const ThumbPanel& thumbPanel() const { return Panel; }
    engine::Sprite* nextArrow() const { return NextArrow; }
    engine::Sprite* prevArrow() const { return PrevArrow; }
    int deskPage() const { return DeskPage; }
    bool eyesClosed() const { return Blink && Blink->eyesClosed(); }
    bool done(int c) const { return DoneFlag[std::size_t(c)] == 1; }

private:
    void buildFace();
    void buildDesk();
    void closeEyes();
    void openEyes();

    // Desk pages: the slide forward into page n, or back out of it.
    void Remove_Phase(int n);
    void Return_Phase(int n);
    void slideButtons(int n, bool forward);
    void nextArrowTapped();
    void prevArrowTapped();
    void pulseArrow(engine::Sprite* arrow);

    // The side panel, as the desk and the category taps use it.
    void SideDeskIn() { Panel.slideIn(); }
    void SideDeskOut() { Panel.slideOut(); }
    void Remove_Thumb();

    void categoryTapped(int c);
    void itemTapped(int c, int item);
    // The choice feedback of category c: its task flag, the slider, the
    // praise voice, the button's wiggle and the sparkles.
    void choiceFeedback(int c);
    void addParticles(const char* file, engine::Vec2 design, float scale);

    engine::Vec2 SparkleStart;
    engine::Sprite* Background = nullptr;
    engine::Sprite* Body = nullptr;
    engine::Sprite* DeskPanel = nullptr;
    engine::Sprite* WhiteEyes = nullptr;
    engine::Sprite* Eyeliner = nullptr;
    engine::Sprite* ClosedEyes = nullptr;
    engine::Sprite* ClosedEyelash = nullptr;
    // Face layers by category; eyes, eye shadow, blush and lips are hue sprites.
    std::array<engine::Sprite*, kCategories + 1> Face{};
    engine::Slider* HueSlider = nullptr;
    int HueTarget = 0;
    HueParts Tints{};
    ThumbPanel Panel;
    engine::Sprite* NextArrow = nullptr;
    engine::Sprite* PrevArrow = nullptr;
    int DeskPage = 0;
    std::array<engine::Sprite*, kCategories + 1> CategoryButton{};
    EyeBlink* Blink = nullptr;
    // 1 once the category had a choice (only the five completing ones count).
    std::array<int, kCategories + 1> DoneFlag{};
};
