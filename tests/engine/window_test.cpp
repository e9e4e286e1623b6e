// The desktop window on a real display (a virtual one in CI): events
// injected through SDL reach the game as touches in design coordinates, as
// the back key and as background / foreground, the window shows exactly the
// renderer's frame, and a resized window fits the running scene between bars.
// Also what a display's library prints when it refuses the connection.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FingerSlots.h"
#include "engine/platform/StderrCapture.h"
#include "engine/platform/WindowBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestSupport.h"
#include "support/WindowTestSupport.h"

using namespace engine;

namespace {

TEST(FingerSlotsTest, KeepsPointersApartAndReusesFreedIds) {
    FingerSlots slots;
    // A pointer is a device and a finger number together: {7, 100} and {8, 100} share the finger
    // number and must still get separate ids, 1 and 2.
    const FingerSlots::Pointer mouse{-1, 0}, first{7, 100}, second{7, 101}, otherDevice{8, 100};
    EXPECT_EQ(slots.press(mouse), 0);
    EXPECT_EQ(slots.press(first), 1);
    EXPECT_EQ(slots.press(otherDevice), 2);
    EXPECT_EQ(slots.press(first), 1) << "a repeated press keeps its id";
    EXPECT_EQ(slots.release(mouse), 0);
    EXPECT_EQ(slots.find(mouse), -1);
    EXPECT_EQ(slots.press(second), 0) << "the lowest free id comes first";
    EXPECT_EQ(slots.release(mouse), -1);
    for (int i = 0; i < 7; ++i) slots.press({9, i});
    EXPECT_EQ(slots.press({9, 99}), -1) << "ten pointers at most";
}

// One line goes through stdio and one straight to descriptor 2, as a library may bypass stdio;
// both must come back byte for byte, in the order written.
TEST(StderrCaptureTest, HoldsWhatLibrariesPrintAndGivesItAsOneLine) {
    StderrCapture capture;
    std::fputs("Authorization required, but no\n", stderr);
    const std::string raw = "  authorization protocol specified \r\n\n";  // as a library writes it, unbuffered
    ASSERT_EQ(::write(2, raw.data(), raw.size()), ssize_t(raw.size()));
    const std::string said = capture.take();
    EXPECT_EQ(said, "Authorization required, but no\n  authorization protocol specified \r\n\n");
    EXPECT_EQ(capture.take(), "");
    EXPECT_EQ(oneLine(said, 300), "Authorization required, but no; authorization protocol specified");
    // The limit counts the text before the dots: the 13 letters of the first word stay and three
    // dots come on top.
    EXPECT_EQ(oneLine(said, 13), "Authorization...");
    EXPECT_EQ(oneLine(" \n\t\n", 300), "");
}

class WindowCoordinatesTest : public testing_support::EngineTest {};

// Without a running scene the window's height stands for 1024 units: at 400 pixels high a pixel is
// 2.56, so (100, 300) gives x 256 and y 1024 - 768 = 256. With one, the scene keeps the shape it
// was built in and is fitted whole into the window.
TEST_F(WindowCoordinatesTest, FitTheHeightWithYUpAndFollowTheRunningScene) {
    struct Case {
        const char* name;
        int builtW, builtH;  // the running scene's window; 0: no scene yet
        float x, y;          // window point
        int windowW, windowH, pixelsW, pixelsH;
        Vec2 design;
    };
    // Widened: a scene built at 300 x 400 takes 300 of the 400 pixels, so its left edge is at 50.
    // Narrowed: one built at 1000 x 600 is 1706.67 units wide; fitted to 400 pixels it is 240
    // high, leaving bars of (900 - 240) / 2 = 330.
    const Case cases[] = {
        {"top-left corner", 0, 0, 0, 0, 768, 1024, 768, 1024, {0, 1024}},
        {"smaller window", 0, 0, 100, 300, 300, 400, 300, 400, {256, 256}},
        {"bottom-right corner", 0, 0, 540, 960, 540, 960, 540, 960, {576, 0}},
        {"two pixels a point", 0, 0, 270, 480, 270, 480, 540, 960, {576, 0}},
        {"scene of its window", 540, 960, 135, 480, 540, 960, 540, 960, {144, 512}},
        {"widened: left bar's edge", 300, 400, 50, 0, 400, 400, 400, 400, {0, 1024}},
        {"widened: scene's far corner", 300, 400, 350, 400, 400, 400, 400, 400, {768, 0}},
        {"narrowed: top bar's edge", 1000, 600, 0, 330, 400, 900, 400, 900, {0, 1024}},
        {"narrowed: scene's middle", 1000, 600, 200, 450, 400, 900, 400, 900, {853.333f, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();
        // The built size must be set before the scene is created and the real one after it: the
        // second call then acts as a resize under a running scene.
        if (c.builtW > 0) {
            director().setWindowSize(c.builtW, c.builtH);
            director().runWithScene(Scene::create());
        }
        director().setWindowSize(c.pixelsW, c.pixelsH);
        Vec2 p = windowToDesign(c.x, c.y, c.windowW, c.windowH, c.pixelsW, c.pixelsH);
        EXPECT_NEAR(p.x, c.design.x, 1e-3);
        EXPECT_NEAR(p.y, c.design.y, 1e-3);
    }
}

// Notes touches as "<phase><finger>(x,y)" and keys as "k<code>".
class Recorder : public Layer {
public:
    static Recorder* create() {
        Recorder* r = createInitialised<Recorder>();
        r->listenForTouches();
        r->listenForKeys();
        return r;
    }
    bool onTouchBegan(Touch& t) override { return note("b", t), true; }
    void onTouchMoved(Touch& t) override { note("m", t); }
    void onTouchEnded(Touch& t) override { note("e", t); }
    void onKeyReleased(int code) override {
        // Appended piece by piece: a literal joined before a temporary makes
        // GCC's optimiser warn about overlapping copies that cannot happen.
        log += 'k';
        log += std::to_string(code) + ' ';
    }
    std::string log;

private:
    void note(const char* phase, Touch& t) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s%d(%g,%g) ", phase, t.id, t.location.x, t.location.y);
        log += buffer;
    }
};

// A red block in the middle of the design space over the recorder.
class BlockApp : public Application {
public:
    // Runs in SetUp and once more in the resize test. Each call builds a new scene and points
    // recorder at its layer, so a log read afterwards begins empty.
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        recorder = Recorder::create();
        scene->addChild(recorder);
        Sprite* block = Sprite::createWithTexture(
            Texture::createWithPixels(80, 80, std::vector<std::uint32_t>(6400, 0xffff0000)));
        block->setPosition(384, 512);
        scene->addChild(block);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        Director::instance().stopAnimation();
        log += "background ";
    }
    void applicationWillEnterForeground() override {
        Director::instance().startAnimation();
        log += "foreground ";
    }
    Recorder* recorder = nullptr;
    std::string log;
};

class WindowTest : public testing_support::EngineTest {
protected:
    // A skip or a failed assertion ends SetUp and the test body does not run, though TearDown
    // still does. The last step draws a frame, so tests start with the scene already in the
    // window.
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        director().setViewTitle("");
        std::string error;
        ASSERT_TRUE(window.open(300, 400, error)) << error;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        step();
    }
    void TearDown() override {
        director().setViewTitle("");
        EngineTest::TearDown();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(window.frame(app, Director::kFrameInterval));
    }
    // SDL copies the event into its queue, so a local one will do. It returns 1 for queued, 0 for
    // filtered out and a negative number for an error. The game hears of it in the next step.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        testing_support::pushMouseButton(window.window(), type, x, y, button);
    }
    void mouseMotion(int x, int y, Uint32 buttons) {
        SDL_Event e{};
        e.motion = {SDL_MOUSEMOTION, 0, SDL_GetWindowID(window.window()), 0, buttons, x, y, 0, 0};
        push(e);
    }
    // SDL gives finger positions as fractions of the window, where the mouse has window
    // coordinates: (0.5, 0.25) in 300 x 400 is the point (150, 100).
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void keyUp(SDL_Keycode key) {
        SDL_Event e{};
        e.key.type = SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window.window());
        e.key.keysym.sym = key;
        push(e);
    }
    // This queues the message alone and leaves the real window as it is, so the test needs no
    // window manager to minimise it.
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.window());
        e.window.event = what;
        push(e);
    }

    WindowBackend window;
    BlockApp app;
};

// The finger goes down on the very point where the mouse is held, (150, 100), so both read (384,
// 768) and the ids 0 and 1 tell them apart. The finger lifts first, which shows that an end goes
// to its own touch.
TEST_F(WindowTest, MouseAndFingersBecomeSeparateTouchesInDesignSpace) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 300);
    mouseMotion(150, 100, SDL_BUTTON_LMASK);
    finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
    step();
    finger(SDL_FINGERUP, 42, 0.5f, 0.25f);
    mouseButton(SDL_MOUSEBUTTONUP, 150, 100);
    // Without a button held, motion is no touch; other buttons are none either.
    mouseMotion(10, 10, 0);
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    step();
    // 300 x 400 pixels: 2.56 design units a pixel, y up.
    EXPECT_EQ(app.recorder->log, "b0(256,256) m0(384,768) b1(384,768) e1(384,768) e0(384,768) ");
}

TEST_F(WindowTest, EscapeAndBackspaceAreTheBackKey) {
    keyUp(SDLK_ESCAPE);
    keyUp(SDLK_a);
    keyUp(SDLK_BACKSPACE);
    step();
    EXPECT_EQ(app.recorder->log, "k6 k6 ");
}

TEST_F(WindowTest, MinimiseAndRestoreAreBackgroundAndForeground) {
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    step();
    // Read after the step that handled the minimise, so the count is already at rest. The frames
    // that follow still return true: a minimised window does not end the loop.
    std::uint64_t stopped = director().frameCount();
    step(5);
    EXPECT_EQ(director().frameCount(), stopped);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    step(5);
    EXPECT_EQ(director().frameCount(), stopped + 5);
    EXPECT_EQ(app.log, "background foreground ");
}

TEST_F(WindowTest, ShowsTheRendererFrameAndTheTitle) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> shown = window.readWindowPixels(w, h);
    ASSERT_EQ(w, 300);
    ASSERT_EQ(h, 400);
    const Texture& frame = director().renderer()->framebuffer();
    ASSERT_EQ(frame.width(), 300);
    ASSERT_EQ(frame.height(), 400);
    EXPECT_TRUE(shown == frame.pixels()) << "the window differs from the framebuffer";
    // The 80-unit block at the design centre: about 31 pixels around (150, 200).
    EXPECT_EQ(shown[200 * 300 + 150], 0xffff0000u);
    // Rows follow one another, so (10, 10) is at 10 * 300 + 10. The block reaches about 16 pixels
    // from the centre, so this is the opaque black background.
    EXPECT_EQ(shown[10 * 300 + 10], 0xff000000u);

    EXPECT_STREQ(SDL_GetWindowTitle(window.window()), "My Game");
    director().setViewTitle("Care Day");
    step();
    EXPECT_STREQ(SDL_GetWindowTitle(window.window()), "Care Day");
}

TEST_F(WindowTest, ResizeFitsTheRunningSceneAndTheNextFillsTheWindow) {
    SDL_SetWindowSize(window.window(), 400, 400);
    // A display server may resize a window some time after the call, so frames run until the
    // director has the new width, 60 at most; the assertion after the loop catches a resize that
    // did not come.
    for (int i = 0; i < 60 && director().windowWidthPx() != 400; ++i) step();
    ASSERT_EQ(director().windowWidthPx(), 400);
    EXPECT_EQ(director().visibleSize(), Size(1024, 1024)) << "the shape scenes built now take";
    step();
    int w = 0, h = 0;
    std::vector<std::uint32_t> shown = window.readWindowPixels(w, h);
    EXPECT_EQ(w, 400);
    EXPECT_TRUE(shown == director().renderer()->framebuffer().pixels());
    // The 300-pixel-wide scene stays whole between 50-pixel bars: its block
    // sits at the window's centre.
    EXPECT_EQ(shown[200 * 400 + 200], 0xffff0000u);
    EXPECT_EQ(shown[200 * 400 + 150], 0xff000000u);
    // Clicks land where the scene is drawn.
    mouseButton(SDL_MOUSEBUTTONDOWN, 50, 400);
    // The bar's 50 pixels come off first: (200 - 50) * 2.56 = 384, while x 50 in the press above
    // is the scene's left edge, 0.
    mouseButton(SDL_MOUSEBUTTONUP, 200, 200);
    step();
    EXPECT_EQ(app.recorder->log, "b0(0,0) e0(384,512) ");

    // A scene made after the resize is 1024 units wide and has no bars, so its block at x 384 is
    // drawn at pixel 384 / 2.56 = 150, which was black under the old scene.
    ASSERT_TRUE(app.applicationDidFinishLaunching());  // the next scene
    step();
    shown = window.readWindowPixels(w, h);
    // The block stays at the design centre's height, now 200 pixels across.
    EXPECT_EQ(shown[200 * 400 + 150], 0xffff0000u);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // frame is called directly, since step would fail on the false that ends the loop.
    EXPECT_FALSE(window.frame(app, Director::kFrameInterval));
}

}  // namespace
