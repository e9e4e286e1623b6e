#pragma once
// For test programs that open windows (include it in one file of the
// program): the video subsystem kept open, and mouse buttons as SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// X11 and D-Bus keep a few allocations for the life of the process. They
// are the libraries' own, so the leak checker is told to leave them be...
extern "C" const char* __lsan_default_suppressions() { return "leak:libX11.so\nleak:libdbus-1.so\n"; }

namespace testing_support {

// ...which it can only do while the libraries are still loaded at exit:
// SDL would unload them when its video subsystem stops, so the test program
// holds it open from the first window to the end.
class VideoKeptOpen : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("DISPLAY")) SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
};
[[maybe_unused]] inline ::testing::Environment* const kVideoKeptOpen =
    ::testing::AddGlobalTestEnvironment(new VideoKeptOpen);

// A mouse button going down or up at a window point, for the next frame.
inline void pushMouseButton(SDL_Window* window, Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.button = {type, 0, SDL_GetWindowID(window), 0, button, SDL_PRESSED, 1, 0, x, y};
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace testing_support
