#pragma once
// The desktop window: a resizable SDL2 window whose pixels are the
// renderer's framebuffer, the mouse and touch fingers as touches, Escape and
// Backspace as the back key, minimise and restore as background and
// foreground. The design space fits the window's height. A resize leaves the
// running scene its shape, fitted into the window with black bars; the
// next scene fills the new shape.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FingerSlots.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class Application;
class Renderer;

// A point in window coordinates (y down from the top edge) of a window of
// windowW x windowH such units, whose frame has pixelsW x pixelsH pixels, as
// the running scene's design point (y up) drawn there.
Vec2 windowToDesign(float x, float y, int windowW, int windowH, int pixelsW, int pixelsH);

class WindowBackend {
public:
    static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
    // Longest step of the clock: a stalled frame does not leap the game ahead.
    static constexpr float kMaxFrameSeconds = 1.0f / 15.0f;

    WindowBackend();
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Opens the window and attaches the renderer to the director. Fails,
    // saying why, when there is no display.
    bool open(int widthPx, int heightPx, std::string& error);
    // Launches the application and runs frames until the window is closed.
    // Returns the exit status.
    int run(Application& app);
    // One frame: the pending platform events, a director tick of dt seconds,
    // and the framebuffer shown. False once the window was asked to close.
    bool frame(Application& app, float dt);

    // What the window shows: the last frame as a8r8g8b8, row 0 at the top.
    std::vector<std::uint32_t> readWindowPixels(int& width, int& height);
    SDL_Window* window() const { return window_; }

private:
    bool startVideo(std::string& error);
    void handle(const SDL_Event& event, Application& app);
    void handleWindowEvent(const SDL_Event& event, Application& app);
    void pointer(EventDispatcher::Phase phase, FingerSlots::Pointer who, float xPx, float yPx);
    void enterBackground(Application& app);
    void enterForeground(Application& app);
    void syncWindowSize();
    void present();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    std::unique_ptr<Renderer> renderer_;
    FingerSlots fingers_;
    std::string title_;
    bool quit_ = false;
    bool background_ = false;
    bool videoStarted_ = false;
};

}  // namespace engine
