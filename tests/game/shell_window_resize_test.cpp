// The game in a real window (a virtual display in CI) that changes shape
// under a running screen: every button stays inside the window, answers a
// click where it is drawn, and nothing beside the screen shows in the bars.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "care/Room_Clean.h"
#include "engine/platform/WindowBackend.h"
#include "engine/render/Renderer.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "support/GameTest.h"
#include "support/WindowTestSupport.h"

using namespace engine;

namespace {

constexpr std::uint32_t kBlack = 0xff000000u;

class GameWindowTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        std::string error;
        ASSERT_TRUE(window.open(1000, 600, error)) << error;
    }
    void TearDown() override {
        director().setViewTitle("");
        GameTest::TearDown();
    }
    GameApplication& app() { return *gameNativeEntry(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(window.frame(app(), Director::kFrameInterval));
    }
    void resize(int w, int h) {
        SDL_SetWindowSize(window.window(), w, h);
        for (int i = 0; i < 60 && director().windowWidthPx() != w; ++i) step();
        ASSERT_EQ(director().windowWidthPx(), w);
        ASSERT_EQ(director().windowHeightPx(), h);
        step();
    }
    // Where a node is drawn, in window pixels.
    Rect drawnBox(const Node* node) {
        const SceneFit fit = director().fitOf(*director().runningScene());
        return fit.sceneToWindow().applyToRect(node->getWorldBoundingBox());
    }
    // The screen lies inside the window and the node's middle inside the
    // screen (a button may hang over the screen's edge, cut off there as by
    // the window it was built for); then a click on the middle of the part
    // of it that is drawn.
    void clickDrawn(const Node* node) {
        const SceneFit fit = director().fitOf(*director().runningScene());
        EXPECT_TRUE(fit.x0 >= 0 && fit.y0 >= 0 && fit.x1 <= director().windowWidthPx() &&
                    fit.y1 <= director().windowHeightPx());
        const Rect box = drawnBox(node);
        EXPECT_TRUE(box.midX() > fit.x0 && box.midX() < fit.x1 && box.midY() > fit.y0 && box.midY() < fit.y1)
            << node->className() << " drawn at " << box.midX() << "," << box.midY();
        const float x0 = std::max(box.minX(), float(fit.x0)), x1 = std::min(box.maxX(), float(fit.x1));
        const float y0 = std::max(box.minY(), float(fit.y0)), y1 = std::min(box.maxY(), float(fit.y1));
        const int x = int((x0 + x1) / 2), y = int((y0 + y1) / 2);
        testing_support::pushMouseButton(window.window(), SDL_MOUSEBUTTONDOWN, x, y);
        step();
        testing_support::pushMouseButton(window.window(), SDL_MOUSEBUTTONUP, x, y);
        step();
    }
    // Every window pixel outside the screen's rectangle is black: what is
    // parked beside the screen stays out of view.
    void expectBlackBars() {
        const SceneFit fit = director().fitOf(*director().runningScene());
        int w = 0, h = 0;
        const std::vector<std::uint32_t> shown = window.readWindowPixels(w, h);
        ASSERT_EQ(size_t(w) * h, shown.size());
        ASSERT_TRUE(fit.x1 - fit.x0 < w || fit.y1 - fit.y0 < h) << "the shape did not change";
        int lit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inScene = x >= fit.x0 && x < fit.x1 && y >= fit.y0 && y < fit.y1;
                lit += !inScene && shown[size_t(y) * w + x] != kBlack;
            }
        EXPECT_EQ(lit, 0);
    }
    std::string runningClass() { return director().runningScene()->getChildren().front()->className(); }

    WindowBackend window;
};

TEST_F(GameWindowTest, HomeBuiltWideKeepsEveryButtonInReachWhenTheWindowNarrows) {
    ASSERT_TRUE(app().applicationDidFinishLaunching());
    step(int(3.0f / Director::kFrameInterval));  // every button slid in
    HelloWorld* home = layer<HelloWorld>();
    ASSERT_NE(home, nullptr);
    resize(400, 900);
    expectBlackBars();

    clickDrawn(findSprite(home, "more.png"));
    EXPECT_EQ(hostCalls("OpenMoreGame"), 1);
    clickDrawn(findSprite(home, "star.png"));
    EXPECT_EQ(hostCalls("openRateGame"), 1);
    clickDrawn(findSprite(home, "music_on.png"));
    EXPECT_EQ(MUSIC, 0);
    clickDrawn(findSprite(home, "mainscreen_play_btn.png"));
    EXPECT_EQ(trace.count("scene Level_Screen"), 1);
    settle();
    // The level map is built for the narrow window and fills it.
    const SceneFit fit = director().fitOf(*director().runningScene());
    EXPECT_EQ(std::vector<int>({fit.x0, fit.y0, fit.x1, fit.y1}), std::vector<int>({0, 0, 400, 900}));
}

TEST_F(GameWindowTest, LevelChromeAnswersWhereItIsDrawnInAWidenedWindow) {
    resize(540, 960);
    director().runWithScene(Room_Clean::createScene());
    auto* level = layer<Room_Clean>();
    ASSERT_NE(level, nullptr);
    step(int(1.0f / Director::kFrameInterval));
    resize(1000, 600);
    expectBlackBars();
    trace.clear();

    clickDrawn(level->menuItem(0));  // settings: the menu opens
    EXPECT_FALSE(level->menuClosed());
    step(int(0.6f / Director::kFrameInterval));
    clickDrawn(level->menuItem(2));  // sound off
    EXPECT_EQ(MUSIC, 0);
    clickDrawn(level->menuItem(3));  // restart
    EXPECT_EQ(trace.count("scene Room_Clean"), 1);
    settle();

    // The restarted level is built for the wide window; its home item works.
    level = layer<Room_Clean>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(director().fitOf(*director().runningScene()).x1, 1000);
    step(int(1.0f / Director::kFrameInterval));
    clickDrawn(level->menuItem(0));
    step(int(0.6f / Director::kFrameInterval));
    clickDrawn(level->menuItem(1));
    settle();
    EXPECT_EQ(runningClass(), "HelloWorld");
}

}  // namespace
