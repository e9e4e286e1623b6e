/*
 * Launches the application, then plays the script through a ScriptRunner; without a script no
 * renderer is created.
 */
#include "engine/platform/HeadlessBackend.h"

#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

namespace engine {

int runHeadless(Application& app, std::istream* script, std::ostream& out, std::ostream& err) {
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        err << "game: the application failed to launch" << std::endl;
        return 1;
    }
    if (!script) return 0;
    // Declared before the runner that receives its address, so it is destroyed after it.
    Renderer renderer;
    ScriptRunner runner(app, out, err);
    runner.setRenderer(&renderer);
    return runner.run(*script);
}

}  // namespace engine
