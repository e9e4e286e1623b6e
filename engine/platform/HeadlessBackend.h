#pragma once
// Runs the application without a window: a virtual clock stepped in frames
// of exactly 1/60 s by a driving script. Frames are drawn only when the
// script asks for a shot, so long scripts stay fast.
#include <istream>
#include <ostream>

namespace engine {

class Application;

// Launches the application and plays the script (null: launch only).
// Returns the exit status: 0, 1 when launching fails, 2 after a bad line.
int runHeadless(Application& app, std::istream* script, std::ostream& out, std::ostream& err);

}  // namespace engine
