#pragma once
// One line of a headless driving script. Parsing is strict: a line is either
// a well-formed command, nothing (blank or comment), or an error whose reason
// names what is wrong, so that a typo stops a run instead of playing on.
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, KeyBack, Background, Foreground, Shot, Dump, Quit };
    static constexpr int kMaxFinger = 9;
    static constexpr int kMaxDragSteps = 10000;
    static constexpr double kMaxWaitSeconds = 3600;

    Kind kind = Kind::Quit;
    // Design coordinates: the touch point, or where a drag starts.
    Vec2 point;
    // Where a drag ends.
    Vec2 end;
    int finger = 0;
    // Moves of a drag, one frame apart.
    int steps = 0;
    // Frames a wait advances (its seconds times 60, rounded).
    int frames = 0;
    // Target of shot and dump; "-" sends a dump to standard output.
    std::string file;
};

struct ScriptLine {
    // Empty for a blank or comment line, and on error.
    std::optional<ScriptCommand> command;
    // Why the line was refused; empty when it was accepted.
    std::string error;
    bool ok() const { return error.empty(); }
};

// `#` starts a comment that runs to the end of the line.
ScriptLine parseScriptLine(std::string_view line);

}  // namespace engine
