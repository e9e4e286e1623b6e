/*
 * Drives the game from an SDL window. open() has to succeed before run() or frame(): it starts a
 * video driver, creates the window and its SDL renderer, and lends the director an engine renderer
 * that this object keeps owning. A frame first drains SDL's events, which become touches, back
 * keys, size changes and life-cycle calls, then ticks the director and copies the framebuffer
 * through a streaming texture to the window. While background_ is set, ticking and drawing stop
 * but events are still polled, since one of them has to end that state.
 */
#include "engine/platform/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/base/KeyValueStore.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/StderrCapture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using Phase = EventDispatcher::Phase;
constexpr const char* kDefaultTitle = "My Game";
// The mouse is one more pointing device, apart from every touch device.
constexpr FingerSlots::Pointer kMouse{-1, 0};
constexpr size_t kMaxReason = 300;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The display a video driver connects to, as the user set it; a null driver
// is the one SDL_VIDEODRIVER names.
std::string displayName(const char* driver) {
    const std::string name = driver ? driver : environment("SDL_VIDEODRIVER");
    if (name == "x11") return "X display '" + environment("DISPLAY") + "'";
    if (name == "wayland") return "Wayland display '" + environment("WAYLAND_DISPLAY") + "'";
    return "video driver '" + name + "'";
}

}  // namespace

// Window units become pixels first, because the two can differ, and the scene's fit then turns
// pixels into design points. With a window 540 units wide and 1080 pixels across, x = 100 is pixel
// 200. The max(1, ...) keeps a window of size zero from dividing by zero.
Vec2 windowToDesign(float x, float y, int windowW, int windowH, int pixelsW, int pixelsH) {
    const Director& director = Director::instance();
    const double px = double(x) * pixelsW / std::max(1, windowW), py = double(y) * pixelsH / std::max(1, windowH);
    // Before the first scene, points map as for a scene built for this window.
    const Scene* scene = director.runningScene();
    SceneFit fit = scene ? director.fitOf(*scene) : SceneFit::of(pixelsW, pixelsH, pixelsW, pixelsH);
    return fit.windowToScene(px, py);
}

WindowBackend::WindowBackend() = default;

// The director holds a pointer to renderer_, so it is cleared before the renderer goes, unless a
// different one has been attached since. The SDL objects then go in reverse order of creation, and
// the null tests let this clean up after an open() that stopped halfway.
WindowBackend::~WindowBackend() {
    Director& director = Director::instance();
    if (director.renderer() == renderer_.get()) director.setRenderer(nullptr);
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowBackend::open(int widthPx, int heightPx, std::string& error) {
    // Touches come from touch devices only; the mouse is handled on its own.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!startVideo(error)) return false;
    window_ = SDL_CreateWindow(kDefaultTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPx, heightPx,
                               SDL_WINDOW_RESIZABLE);
    if (window_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!window_ || !sdlRenderer_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    renderer_ = std::make_unique<Renderer>();
    Director::instance().setRenderer(renderer_.get());
    // The director learns its size here, before run() launches the application; later changes
    // arrive as window events.
    syncWindowSize();
    return true;
}

bool WindowBackend::startVideo(std::string& error) {
    // Left to itself SDL would fall back to an invisible off-screen driver,
    // and a window nobody can see is no window: only the drivers of the
    // displays at hand are tried. A driver asked for by name is taken as it is.
    std::vector<const char*> drivers;  // null: SDL's own choice
    if (std::getenv("SDL_VIDEODRIVER")) {
        drivers.push_back(nullptr);
    } else {
        // With both displays set, X11 is tried first and Wayland only if that fails.
        if (std::getenv("DISPLAY")) drivers.push_back("x11");
        if (std::getenv("WAYLAND_DISPLAY")) drivers.push_back("wayland");
    }
    if (drivers.empty()) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    for (const char* driver : drivers) {
        if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        // SDL only says the driver is not available; the reason (a refused
        // authorisation, say) is what the display's library printed.
        StderrCapture printed;
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const std::string said = printed.take();
        if (started) {
            // take() has already restored the real stderr, so warnings from a successful start
            // still reach the user.
            std::fputs(said.c_str(), stderr);
            videoStarted_ = true;
            return true;
        }
        // A later failure replaces an earlier one: when two drivers fail, the caller reads the
        // reason of the second.
        error = "no display available (" + displayName(driver) + ": " +
                (said.empty() ? std::string(SDL_GetError()) : oneLine(said, kMaxReason)) + ")";
    }
    return false;
}

int WindowBackend::run(Application& app) {
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) return 1;
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the start of the previous frame, so its work and its delay both count.
        // After a stall of two seconds the game moves on by only 1/15 s.
        float dt = std::min(float((now - last) / ticksPerSecond), kMaxFrameSeconds);
        last = now;
        if (!frame(app, dt)) return 0;
        // Without vsync (software drivers) keep to about 60 frames a second;
        // hidden in the background, wake only a few times a second.
        double spent = (SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        double budget = background_ ? 0.1 : Director::kFrameInterval;
        // The cast drops fractions of a millisecond, so the requested wait errs on the short side:
        // in the background, 4.5 ms of work leaves 95.5 ms and asks for 95.
        if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000));
    }
}

bool WindowBackend::frame(Application& app, float dt) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, app);
    // Tested once the queue is empty: events behind the quit are still handled, but no further
    // tick runs.
    if (quit_) return false;
    Director& director = Director::instance();
    const std::string& wanted = director.viewTitle().empty() ? std::string(kDefaultTitle) : director.viewTitle();
    // title_ starts empty, so the first frame sets the title; after that SDL is called only when
    // it changes.
    if (wanted != title_) {
        title_ = wanted;
        SDL_SetWindowTitle(window_, title_.c_str());
    }
    if (!background_) {
        director.tick(dt);
        present();
    } else {
        // No frames, but saving goes on.
        KeyValueStore::instance().poll(dt);
    }
    return true;
}

void WindowBackend::handle(const SDL_Event& event, Application& app) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event, app);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        enterBackground(app);
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        enterForeground(app);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are dropped, as the finger events already
        // report the same contact and it would take a second slot.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        pointer(event.type == SDL_MOUSEBUTTONDOWN ? Phase::Began : Phase::Ended, kMouse, float(event.button.x),
                float(event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
        pointer(Phase::Moved, kMouse, float(event.motion.x), float(event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = 0, h = 0;
        // Finger positions are fractions of the window while the mouse reports window units; 0.5
        // across a window 540 wide becomes 270, so pointer() gets one unit from both.
        SDL_GetWindowSize(window_, &w, &h);
        Phase phase = event.type == SDL_FINGERDOWN ? Phase::Began
                      : event.type == SDL_FINGERUP ? Phase::Ended
                                                   : Phase::Moved;
        pointer(phase, {event.tfinger.touchId, event.tfinger.fingerId}, event.tfinger.x * w, event.tfinger.y * h);
        break;
    }
    case SDL_KEYUP:
        // The back key is queued on release, so holding it down does not send a stream of them.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
            event.key.keysym.sym == SDLK_AC_BACK)
            Director::instance().queueKeyReleased(int(KeyCode::Back));
        break;
    default:
        break;
    }
}

void WindowBackend::handleWindowEvent(const SDL_Event& event, Application& app) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground(app);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window may come back maximised. Maximising one that was never in the background
    // does no harm, as enterForeground() then returns at once.
    case SDL_WINDOWEVENT_MAXIMIZED:
        enterForeground(app);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        syncWindowSize();
        break;
    default:
        break;
    }
}

// Began claims a slot, Moved looks it up and Ended frees it, yet still yields the id, so a touch
// ends under the number it began with.
void WindowBackend::pointer(Phase phase, FingerSlots::Pointer who, float xPx, float yPx) {
    int finger = phase == Phase::Began ? fingers_.press(who) : phase == Phase::Ended ? fingers_.release(who)
                                                                                     : fingers_.find(who);
    // With ten pointers down, an eleventh gets -1 and is ignored for its whole life, since its
    // moves and release find no slot either. A release whose press was never seen ends here too.
    if (finger < 0) return;
    int w = 0, h = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(sdlRenderer_, &pixelsW, &pixelsH);
    Director::instance().queueTouch(phase, finger, windowToDesign(xPx, yPx, w, h, pixelsW, pixelsH));
}

void WindowBackend::enterBackground(Application& app) {
    // A window event and an application event can report the same change; the flag lets the
    // application hear of it once.
    if (background_) return;
    background_ = true;
    app.applicationDidEnterBackground();
}

void WindowBackend::enterForeground(Application& app) {
    if (!background_) return;
    background_ = false;
    app.applicationWillEnterForeground();
}

// Passes on output pixels, not window units, the same measure that pointer() gives
// windowToDesign().
void WindowBackend::syncWindowSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Director::instance().setWindowSize(w, h);
}

void WindowBackend::present() {
    const Texture& frame = renderer_->framebuffer();
    if (frame.width() <= 0 || frame.height() <= 0) return;
    // The texture is kept from frame to frame and rebuilt only when the framebuffer changes size.
    // If creation fails, texture_ is null and the next frame tries again.
    if (!texture_ || textureW_ != frame.width() || textureH_ != frame.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        textureW_ = frame.width();
        textureH_ = frame.height();
        // Native-order a8r8g8b8 is SDL's packed ARGB8888; the frame is opaque.
        texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, textureW_,
                                     textureH_);
        if (!texture_) return;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    // The last argument is the bytes per row, four for each pixel: 2160 for a frame 540 wide.
    SDL_UpdateTexture(texture_, nullptr, frame.pixels().data(), textureW_ * 4);
    SDL_RenderClear(sdlRenderer_);
    // Null rectangles stretch the whole texture over the whole output.
    SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
}

std::vector<std::uint32_t> WindowBackend::readWindowPixels(int& width, int& height) {
    SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    std::vector<std::uint32_t> pixels(size_t(width) * height);
    // Draws the last frame again without presenting it, because SDL does not promise what the back
    // buffer holds after a present. Before the first frame there is no texture and only the clear
    // colour is read.
    SDL_RenderClear(sdlRenderer_);
    if (texture_) SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
    SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

}  // namespace engine
