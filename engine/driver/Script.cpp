/*
 * Turns one line of text into a ScriptCommand in three steps: strip the comment and line break,
 * split into words, then look the first word up in a syntax table. The table's argument counts are
 * checked before any argument is read, and the argument parsers index the words relying on that.
 * Errors travel as strings, where empty means success, and a command is handed out only when its
 * arguments all parsed.
 */
#include "engine/driver/Script.h"

#include <cmath>
#include <vector>

#include "engine/driver/WholeWord.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// The words are views into the line, not copies, so they are valid only as long as its text. Runs
// of blanks count as one separator: "tap  10 20" gives three words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// NaN and infinities are refused as well.
bool toNumber(std::string_view word, double& out) { return parseWholeWord(word, out) && std::isfinite(out); }

// Parses the command's arguments in place, or returns why it cannot.
class Arguments {
public:
    // Keeps a reference, so the word list must outlive this object.
    explicit Arguments(const std::vector<std::string_view>& words) : words_(words) {}

    std::string number(size_t index, float& out) const {
        double value = 0;
        // Coordinates are floats: a double beyond their range would become infinite.
        if (!toNumber(words_[index], value) || !std::isfinite(float(value)))
            return "not a finite number '" + std::string(words_[index]) + "'";
        out = float(value);
        return {};
    }
    // Takes two words, index and index + 1, and reports a bad x before looking at y.
    std::string point(size_t index, Vec2& out) const {
        std::string error = number(index, out.x);
        return error.empty() ? number(index + 1, out.y) : error;
    }
    // Both bounds are inclusive. out may hold a refused value after an error, which is harmless as
    // the caller then drops the whole command.
    std::string integer(size_t index, int low, int high, const char* what, int& out) const {
        if (!parseWholeWord(words_[index], out) || out < low || out > high)
            return std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not '" + std::string(words_[index]) + "'";
        return {};
    }

private:
    const std::vector<std::string_view>& words_;
};

struct Syntax {
    const char* name;
    Kind kind;
    // Accepted argument counts (a finger is optional for down, move and up).
    size_t minArgs, maxArgs;
    const char* usage;
};

// The counts leave out the command word itself. A new command needs a row here, a case in
// parseArguments and one in ScriptRunner::execute.
constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, 1, 1, "wait SECONDS"},
    {"down", Kind::Down, 2, 3, "down X Y [FINGER]"},
    {"move", Kind::Move, 2, 3, "move X Y [FINGER]"},
    {"up", Kind::Up, 2, 3, "up X Y [FINGER]"},
    {"tap", Kind::Tap, 2, 2, "tap X Y"},
    {"drag", Kind::Drag, 5, 5, "drag X1 Y1 X2 Y2 STEPS"},
    {"key", Kind::KeyBack, 1, 1, "key back"},
    {"background", Kind::Background, 0, 0, "background"},
    {"foreground", Kind::Foreground, 0, 0, "foreground"},
    {"shot", Kind::Shot, 1, 1, "shot FILE"},
    {"dump", Kind::Dump, 1, 1, "dump FILE|-"},
    {"quit", Kind::Quit, 0, 0, "quit"},
};

// words[0] is the command, so arguments start at index 1. Requires a word count already checked
// against the table, as no index is tested here.
std::string parseArguments(const std::vector<std::string_view>& words, ScriptCommand& c) {
    Arguments args(words);
    switch (c.kind) {
    case Kind::Wait: {
        double seconds = 0;
        if (!toNumber(words[1], seconds) || seconds < 0 || seconds > ScriptCommand::kMaxWaitSeconds)
            return "seconds must be a number from 0 to 3600, not '" + std::string(words[1]) + "'";
        // Rounds to the nearest frame: 0.5 gives 30, 0.01 gives 1 (from 0.6) and 0.001 gives 0.
        // The largest wait, 3600 seconds, is 216000 frames and fits an int.
        c.frames = int(std::lround(seconds * 60.0));
        return {};
    }
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        if (std::string e = args.point(1, c.point); !e.empty()) return e;
        // Four words mean that a finger was given; with three, the finger keeps its default of 0.
        if (words.size() == 4) return args.integer(3, 0, ScriptCommand::kMaxFinger, "finger", c.finger);
        return {};
    case Kind::Tap:
        return args.point(1, c.point);
    case Kind::Drag:
        if (std::string e = args.point(1, c.point); !e.empty()) return e;
        if (std::string e = args.point(3, c.end); !e.empty()) return e;
        return args.integer(5, 1, ScriptCommand::kMaxDragSteps, "steps", c.steps);
    case Kind::KeyBack:
        if (words[1] != "back") return "unknown key '" + std::string(words[1]) + "' (only 'back')";
        return {};
    case Kind::Shot:
    case Kind::Dump:
        // Copied because the words point into the caller's line, while the command may outlive it.
        c.file = std::string(words[1]);
        return {};
    case Kind::Background:
    case Kind::Foreground:
    case Kind::Quit:
        return {};
    }
    return {};
}

}  // namespace

ScriptLine parseScriptLine(std::string_view line) {
    // The cut is made at the first '#' even inside a word, so a file name in a script cannot
    // contain one.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    std::vector<std::string_view> words = splitWords(line);
    ScriptLine result;
    if (words.empty()) return result;

    for (const Syntax& s : kSyntax) {
        if (words[0] != s.name) continue;
        size_t count = words.size() - 1;
        if (count < s.minArgs || count > s.maxArgs) {
            result.error = "wrong number of arguments (usage: " + std::string(s.usage) + ")";
            return result;
        }
        ScriptCommand command;
        command.kind = s.kind;
        result.error = parseArguments(words, command);
        // A refused line leaves command unset, so half-parsed values never reach the caller.
        if (result.error.empty()) result.command = command;
        return result;
    }
    result.error = "unknown command '" + std::string(words[0]) + "'";
    return result;
}

}  // namespace engine
