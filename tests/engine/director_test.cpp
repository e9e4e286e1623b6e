// Display fit, scene replacement through a fade, and the frame loop.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/base/Trace.h"
#include "engine/particles/ParticleSystem.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Drives the director with simulated windows, input and frames, and checks what it shows, how
// scenes are fitted and what still runs while one scene gives way to another. The fixture's
// helpers advance the loop by hand, so a one-second fade is 60 frames and a test can look at any
// single frame of it. TapCounter counts the input that reaches a scene; PressedScreen starts
// effects and a timer that may outlive their scene. Tests that read a node after its scene has
// gone hold it in a Ref first.
class DirectorTest : public testing_support::EngineTest {};

class TapCounter : public Layer {
public:
    static TapCounter* create() {
        TapCounter* t = createInitialised<TapCounter>();
        t->listenForTouches();
        t->listenForKeys();
        return t;
    }
    const char* className() const override { return "TapCounter"; }
    bool onTouchBegan(Touch&) override { ++began; return true; }
    void onTouchEnded(Touch&) override { ++ended; }
    void onKeyReleased(int) override { ++keys; }
    int began = 0, ended = 0, keys = 0;
};

// The scene becomes the layer's parent, so a test that kept just the layer can find the scene
// again through getParent().
Scene* sceneWith(Layer* layer) {
    Scene* s = Scene::create();
    s->addChild(layer);
    return s;
}

// The height is fixed at 1024 and the width follows the window's shape, rounded up: 1440x2960
// gives 1440 * 1024 / 2960 = 498.2, hence 499.
TEST_F(DirectorTest, VisibleSizeFitsTheHeight) {
    struct Case { int w, h; float visibleW; };
    for (Case c : {Case{576, 1024, 576}, Case{1080, 1920, 576}, Case{768, 1024, 768}, Case{1440, 2960, 499},
                   Case{1000, 1000, 1024}}) {
        director().setWindowSize(c.w, c.h);
        EXPECT_EQ(director().visibleSize(), Size(c.visibleW, 1024)) << c.w << "x" << c.h;
    }
}

TEST_F(DirectorTest, AResizedWindowShowsTheSceneWholeBetweenBars) {
    struct Case {
        const char* name;
        int builtW, builtH, windowW, windowH;
        double scale;
        int x0, y0, x1, y1;  // the scene's rectangle in window pixels
    };
    // The scene keeps its built shape and is centred. Built at 1000x600 and shown in 400x900, it
    // fills the 400 across and needs 400 * 600 / 1000 = 240 rows; the 660 left over split into two
    // bars of 330. In the 401-wide window 101 columns are left over: 50 go left and 51 right.
    const Case cases[] = {
        {"its own window", 576, 1024, 576, 1024, 1, 0, 0, 576, 1024},
        {"same shape, more pixels", 576, 1024, 1080, 1920, 1.875, 0, 0, 1080, 1920},
        {"widened: bars left and right", 300, 400, 400, 400, 400 / 1024.0, 50, 0, 350, 400},
        {"narrowed: bars above and below", 1000, 600, 400, 900, 240 / 1024.0, 0, 330, 400, 570},
        {"odd leftover: the extra pixel goes right", 300, 400, 401, 400, 400 / 1024.0, 50, 0, 350, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SceneFit fit = SceneFit::of(c.builtW, c.builtH, c.windowW, c.windowH);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.x0, c.x0);
        EXPECT_EQ(fit.y0, c.y0);
        EXPECT_EQ(fit.x1, c.x1);
        EXPECT_EQ(fit.y1, c.y1);
        // The scene's corners land on its rectangle's and come back.
        const Size shape = Director::designSizeOf(c.builtW, c.builtH);
        const Affine toWindow = fit.sceneToWindow();
        for (Vec2 corner : {Vec2(0, 0), Vec2(shape.width, shape.height)}) {
            Vec2 px = toWindow.apply(corner);
            EXPECT_NEAR(px.x, corner.x == 0 ? c.x0 : c.x1, 0.5);
            // Scene y grows upwards and window y downwards, so the scene's bottom edge lands on y1
            // and its top on y0.
            EXPECT_NEAR(px.y, corner.y == 0 ? c.y1 : c.y0, 0.5);
            Vec2 back = fit.windowToScene(px.x, px.y);
            EXPECT_NEAR(back.x, corner.x, 1e-2);
            EXPECT_NEAR(back.y, corner.y, 1e-2);
        }
    }
}

TEST_F(DirectorTest, TheRunningSceneKeepsItsShapeAndTheNextTakesTheWindows) {
    director().setWindowSize(1000, 600);
    Scene* wide = Scene::create();
    director().runWithScene(wide);
    director().setWindowSize(400, 900);
    // The running scene still has the width it was built with, 1706.67, although the window is now
    // 400x900.
    EXPECT_FLOAT_EQ(wide->builtSize().width, 1000 * 1024 / 600.0f);
    EXPECT_EQ(director().fitOf(*wide).y0, 330);
    Scene* narrow = Scene::create();
    EXPECT_EQ(narrow->getContentSize(), director().visibleSize());
    // The built width is the unrounded 455.11, while the content size checked above equals the
    // visible size, which is rounded up.
    EXPECT_FLOAT_EQ(narrow->builtSize().width, 400 * 1024 / 900.0f);
    // A duration of 0 swaps at once: the running scene is read below without a frame in between.
    director().replaceScene(narrow, 0);
    const SceneFit fit = director().fitOf(*director().runningScene());
    EXPECT_EQ(std::vector<int>({fit.x0, fit.y0, fit.x1, fit.y1}), std::vector<int>({0, 0, 400, 900}));
}

TEST_F(DirectorTest, FadeBlocksInputAndIgnoresASecondReplace) {
    TraceCapture trace;
    TapCounter* first = TapCounter::create();
    director().runWithScene(sceneWith(first));
    TapCounter* second = TapCounter::create();
    director().replaceScene(sceneWith(second), 0.5f);
    director().replaceScene(sceneWith(TapCounter::create()), 0.5f);  // ignored
    tap(10, 10);
    backKey();
    // One sum over both layers, since during the fade neither the scene leaving nor the one
    // arriving may get the tap or the key.
    EXPECT_EQ(first->began + second->began + first->keys + second->keys, 0);
    seconds(0.5);
    EXPECT_EQ(director().runningScene(), second->getParent());
    EXPECT_FALSE(director().inTransition());
    tap(10, 10);
    EXPECT_EQ(second->began, 1);
    // One trace line for each scene that ran; a third would mean that the ignored replacement had
    // been shown after all.
    EXPECT_EQ(trace.count("scene TapCounter"), 2);
}

TEST_F(DirectorTest, FadeDarkensThenLightens) {
    director().runWithScene(Scene::create());
    director().replaceScene(Scene::create(), 1.0f);
    Scene* in = nullptr;
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        peak = std::max(peak, director().fadeAlpha());
        // Indexes 14 and 44 are the 15th and 45th frames, a quarter and three quarters through:
        // the fade is half dark on the way up and again on the way down.
        if (i == 14 || i == 44) {
            EXPECT_NEAR(director().fadeAlpha(), 0.5f, 0.02f);
        }
        // The 32nd frame lies just past the middle, where the scene drawn has already changed to
        // the incoming one.
        if (i == 31) in = director().sceneToDraw();
    }
    EXPECT_NEAR(peak, 1.0f, 0.04f);
    EXPECT_EQ(director().fadeAlpha(), 0.0f);
    EXPECT_EQ(director().runningScene(), in);
}

// A screen with what a press in it starts: a scale, an endless spin, a
// particle burst, and a timer meant to act once the effect is over.
class PressedScreen : public Layer {
public:
    static PressedScreen* create() { return createInitialised<PressedScreen>(); }
    const char* className() const override { return "PressedScreen"; }
    void press() {
        button = Node::create();
        addChild(button);
        button->runAction(ScaleTo::create(0.2f, 1.1f));
        // This action has no end of its own, so it shows whether leaving the scene is what stops
        // it.
        button->runAction(RepeatForever::create(RotateBy::create(1, 360)));
        EmitterConfig config;
        config.maxParticles = 30;
        config.life = {0.8f, 0};
        burst = ParticleSystem::createWithConfig(config, nullptr);
        addChild(burst);
        // Due at 0.3 s, before the middle of the one-second fade, while the old scene is still
        // being drawn and animated.
        scheduleOnce(&PressedScreen::afterPress, 0.3f);
    }
    void afterPress(float) {
        ++fired;
        // A replacement during a fade is ignored, so there the count is what gives a fired timer
        // away; after the fade the running scene would change as well.
        director().replaceScene(Scene::create(), 0);
    }
    static Director& director() { return Director::instance(); }
    Node* button = nullptr;
    ParticleSystem* burst = nullptr;
    int fired = 0;
};

TEST_F(DirectorTest, OutgoingSceneAnimatesUntilTheFadeFreesItButItsTimersStayStopped) {
    Ref<PressedScreen> old(PressedScreen::create());  // kept to read after the fade
    Ref<Scene> oldScene(sceneWith(old.get()));
    director().runWithScene(oldScene.get());
    frames(1);
    old->press();
    Ref<Node> button(old->button);
    Ref<ParticleSystem> burst(old->burst);
    Scene* next = Scene::create();
    director().replaceScene(next, 1.0f);

    frames(15);  // a quarter through: the old scene is still the one drawn
    EXPECT_EQ(director().sceneToDraw(), oldScene.get());
    // 15 frames are 0.25 s, so the 0.2 s scale has reached its end value.
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    EXPECT_GT(button->getRotation(), 0.0f);
    EXPECT_GT(burst->particleCount(), 0);
    // 29 frames in all, or 0.483 s: the last moment before the scenes change over, with the burst
    // still running.
    frames(14);
    EXPECT_GT(burst->elapsed(), 0.45f);

    seconds(0.55);  // the fade is over and the old scene out of it
    ASSERT_EQ(director().runningScene(), next);
    float rotation = button->getRotation();
    float elapsed = burst->elapsed();
    int particles = burst->particleCount();
    seconds(1);
    // Exact equality is meant: once the scene is out, a single further step of the spin or the
    // burst would change these numbers.
    EXPECT_EQ(button->getRotation(), rotation);
    EXPECT_EQ(burst->elapsed(), elapsed);
    EXPECT_EQ(burst->particleCount(), particles);
    EXPECT_EQ(old->fired, 0) << "a timer of the scene being left fired";
    EXPECT_EQ(director().runningScene(), next);
}

TEST_F(DirectorTest, NodeTakenOutOfTheOutgoingSceneStandsStill) {
    Ref<PressedScreen> old(PressedScreen::create());
    director().runWithScene(sceneWith(old.get()));
    frames(1);
    old->press();
    Ref<Node> button(old->button);
    director().replaceScene(Scene::create(), 1.0f);
    frames(3);
    // The Ref above keeps the button alive once its parent lets go, so its rotation can still be
    // read.
    button->removeFromParent();
    float rotation = button->getRotation();
    frames(10);
    EXPECT_EQ(button->getRotation(), rotation);
}

TEST_F(DirectorTest, TouchHeldAcrossASceneChangeNeverReachesTheNewScene) {
    Ref<TapCounter> first(TapCounter::create());  // kept to read after the change
    director().runWithScene(sceneWith(first.get()));
    down(5, 5);
    TapCounter* second = TapCounter::create();
    director().replaceScene(sceneWith(second), 0.5f);
    seconds(1);
    // The finger went down in the first scene, and neither scene may hear of its release: the
    // first has gone and the second saw no beginning.
    up(5, 5);
    EXPECT_EQ(first->ended, 0);
    EXPECT_EQ(second->ended, 0);
}

TEST_F(DirectorTest, RestartedLoopGivesAZeroFirstFrame) {
    director().runWithScene(Scene::create());
    frames(2);
    double before = director().time();
    director().stopAnimation();
    frames(100);  // stopped: nothing advances
    EXPECT_EQ(director().time(), before);
    director().startAnimation();
    frames(1);
    // The first frame after a restart adds no time, so the pause does not arrive as one big jump;
    // the next adds a normal interval.
    EXPECT_EQ(director().time(), before);
    frames(1);
    EXPECT_NEAR(director().time(), before + Director::kFrameInterval, 1e-9);
}

}  // namespace
