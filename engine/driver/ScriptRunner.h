#pragma once
// Plays a driving script against the running application on the virtual
// clock. Lines are read and carried out one at a time, so another program
// can drive the game through a pipe and read each dump as it comes.
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "engine/driver/Script.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

class Application;
class Renderer;

class ScriptRunner {
public:
    static constexpr int kBadLineStatus = 2;
    // Longer lines stop the run: no command needs more, and a stream without
    // line breaks must not be read into memory whole.
    static constexpr std::size_t kMaxLineLength = 8192;
    // How much of a bad line (and of the reason) the message repeats.
    static constexpr std::size_t kEchoLength = 200;

    // Dumps to "-" go to out; the message about a bad line goes to err.
    ScriptRunner(Application& app, std::ostream& out, std::ostream& err);
    // The renderer that draws the frame for shot (none: shot only logs).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Runs until quit or the end of input: 0, or kBadLineStatus after the
    // first line that cannot be parsed or carried out.
    int run(std::istream& in);
    // Carries out one command; returns why it failed, or "".
    std::string execute(const ScriptCommand& command);

private:
    void frames(int count);
    void touch(EventDispatcher::Phase phase, int finger, Vec2 point);
    std::string shot(const std::string& file);
    std::string dump(const std::string& file);

    Application& app_;
    std::ostream& out_;
    std::ostream& err_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
