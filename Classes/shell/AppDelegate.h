#pragma once
#include <string>

#include "engine/platform/Application.h"

// Sets up the display, the saved progress and the music, then shows the
// home screen; pauses and resumes with the platform.
class GameApplication : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The host's entry point: logs under "main" and creates the one application
// object, which lives as long as the process.
GameApplication* gameNativeEntry();

// The saved keys of the progress: "UNLOCK_LVL_n_KEY" for level n.
std::string unlockKey(int level);
inline constexpr const char* kOneTimeLoadKey = "ONE_TIME_LOAD_KEY";
