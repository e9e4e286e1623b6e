#pragma once
#include "shell/ScreenLayer.h"

// The home screen: snowy background, blinking character, a title that drops
// in and wobbles every 3 s, and four buttons that slide in.
class HelloWorld : public ScreenLayer {
public:
    static engine::Scene* createScene();
    static HelloWorld* create() { return engine::createInitialised<HelloWorld>(); }
    bool init() override;
    const char* className() const override { return "HelloWorld"; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyReleased(int keyCode) override;

    void Jelly_Effect(float);
    void load_btn(float);
    void Load_Title(float);
    // The blink's steps; its clock is the shared EyeBlink's.
    void Eye_Close_1(float);
    void Eye_Open_1(float);
    void sound_method();

private:
    void openMap();
    void openMapOnceRead(float);

    engine::Sprite* Background = nullptr;
    engine::Sprite* Character = nullptr;
    engine::Sprite* CloseEyes = nullptr;
    engine::Sprite* Title = nullptr;
    engine::Sprite* PlayButton = nullptr;
    engine::Sprite* MoreButton = nullptr;
    engine::Sprite* RateButton = nullptr;
    engine::Sprite* MusicButton = nullptr;
};
