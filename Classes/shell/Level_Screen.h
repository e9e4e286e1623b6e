/*
 * Interface of the scrolling level map. The ten numbered wrappers each pass their own number to
 * Level_Method, so a change to what choosing a level does belongs there and not in the wrappers.
 * The accessors hand out the layer's own widget pointers, which are null until the screen has been
 * built.
 */
#pragma once
#include "shell/ScreenLayer.h"
#include "engine/widgets/ImageButton.h"
#include "engine/widgets/ScrollView.h"

// The level map: ten wobbling level buttons on a tall scrolling path; the
// unlocked ones pulse and open their play scene.
class Level_Screen : public ScreenLayer {
public:
    static engine::Scene* createScene();
    static Level_Screen* create() { return engine::createInitialised<Level_Screen>(); }
    bool init() override;
    const char* className() const override { return "Level_Screen"; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyReleased(int keyCode) override;

    void Go_Check();
    void Home_Method();
    // Level_Method_1 ... Level_Method_10 differ only in n.
    void Level_Method(int n);
    void Level_Method_1() { Level_Method(1); }
    void Level_Method_2() { Level_Method(2); }
    void Level_Method_3() { Level_Method(3); }
    void Level_Method_4() { Level_Method(4); }
    void Level_Method_5() { Level_Method(5); }
    void Level_Method_6() { Level_Method(6); }
    void Level_Method_7() { Level_Method(7); }
    void Level_Method_8() { Level_Method(8); }
    void Level_Method_9() { Level_Method(9); }
    void Level_Method_10() { Level_Method(10); }

    // n must lie in 0 to 10, since the index is used unchecked.
    engine::ImageButton* levelButton(int n) const { return LevelButton[n]; }
    engine::ScrollView* scrollView() const { return Scroll; }
    engine::ImageButton* homeButton() const { return HomeButton; }
    int selectedLevel() const { return SelectedLevel; }

private:
    engine::ScrollView* Scroll = nullptr;
    engine::ImageButton* HomeButton = nullptr;
    // Eleven slots let a level number from 1 to 10 serve directly as the index: levelButton(10)
    // reads the last one.
    engine::ImageButton* LevelButton[11] = {};
    // Starts at 0, which is none of the numbers the ten wrappers pass.
    int SelectedLevel = 0;
};
