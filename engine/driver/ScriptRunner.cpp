/*
 * Carries out a script line by line, finishing each command before reading the next. A touch or
 * key is queued with the Director and followed by one tick, and script time passes only through
 * those ticks and the wait command. Failures travel back as text, where empty means success; the
 * first one ends the run with a message that carries the line number.
 */
#include "engine/driver/ScriptRunner.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Director.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Log.h"
#include "engine/driver/NodeDump.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

namespace engine {

using Phase = EventDispatcher::Phase;
using Kind = ScriptCommand::Kind;

namespace {
// After TooLong the line holds its first characters up to the limit, and the rest stays unread.
enum class Read { Line, End, TooLong };

// One line without its break; stops taking characters past the limit.
Read readLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        // Takes single characters straight from the buffer, so nothing past the line break is
        // consumed or waited for.
        int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
        // A last line without a break still counts as a line; the call after it reports the end.
        if (c == std::char_traits<char>::eof()) return line.empty() ? Read::End : Read::Line;
        if (c == '\n') return Read::Line;
        // Tested after the line break, so a line of exactly the limit passes and one more
        // character is refused.
        if (line.size() == limit) return Read::TooLong;
        line.push_back(char(c));
    }
}

// The start of a text for a message, cut on a character boundary.
std::string clipped(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Steps back over UTF-8 continuation bytes. With a limit of 200 and a two-byte character at
    // 199 and 200, the cut moves to 199 and drops that character whole.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}
}  // namespace

// Keeps references, so the application and both streams must outlive the runner.
ScriptRunner::ScriptRunner(Application& app, std::ostream& out, std::ostream& err)
    : app_(app), out_(out), err_(err) {}

int ScriptRunner::run(std::istream& in) {
    std::string line;
    // Blank and comment lines are counted too, so the number matches the script file.
    for (int number = 1;; ++number) {
        Read read = readLine(in, line, kMaxLineLength);
        if (read == Read::End) return 0;
        std::string error;
        if (read == Read::TooLong) {
            error = "line too long (over " + std::to_string(kMaxLineLength) + " characters)";
        } else {
            ScriptLine parsed = parseScriptLine(line);
            error = parsed.error;
            if (error.empty() && parsed.command) {
                // Quit is handled here because execute can only report an error, not end the run
                // with status 0.
                if (parsed.command->kind == Kind::Quit) return 0;
                error = execute(*parsed.command);
            }
        }
        if (!error.empty()) {
            // Drops the carriage return of a CRLF line, which would otherwise end up inside the
            // message.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            err_ << "script line " << number << ": " << clipped(error, kEchoLength) << ": "
                 << clipped(line, kEchoLength) << std::endl;
            return kBadLineStatus;
        }
    }
}

std::string ScriptRunner::execute(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::Wait:
        frames(c.frames);
        break;
    case Kind::Down:
        touch(Phase::Began, c.finger, c.point);
        break;
    case Kind::Move:
        touch(Phase::Moved, c.finger, c.point);
        break;
    case Kind::Up:
        touch(Phase::Ended, c.finger, c.point);
        break;
    case Kind::Tap:
        touch(Phase::Began, 0, c.point);
        touch(Phase::Ended, 0, c.point);
        break;
    case Kind::Drag:
        touch(Phase::Began, 0, c.point);
        // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the last is already
        // at the end point when the lift follows there. With the press and the lift that makes 6
        // frames.
        for (int i = 1; i <= c.steps; ++i) touch(Phase::Moved, 0, c.point + (c.end - c.point) * (float(i) / c.steps));
        touch(Phase::Ended, 0, c.end);
        break;
    case Kind::KeyBack:
        Director::instance().queueKeyReleased(int(KeyCode::Back));
        frames(1);
        break;
    case Kind::Background:
        app_.applicationDidEnterBackground();
        break;
    case Kind::Foreground:
        app_.applicationWillEnterForeground();
        break;
    case Kind::Shot:
        return shot(c.file);
    case Kind::Dump:
        return dump(c.file);
    case Kind::Quit:
        break;
    }
    return {};
}

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Taken before the tick, so the tick's own duration counts towards the frame's 16667
        // microseconds.
        auto start = std::chrono::steady_clock::now();
        Director::instance().tick(Director::kFrameInterval);
        // While the saved progress waits for another program's lock, frames
        // take their real time, so a script sees what a player would.
        if (KeyValueStore::instance().loading())
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
}

void ScriptRunner::touch(Phase phase, int finger, Vec2 point) {
    Director::instance().queueTouch(phase, finger, point);
    frames(1);
}

std::string ScriptRunner::shot(const std::string& file) {
    if (!renderer_) {
        log("shot: renderer not available");
        // Counts as success: the script goes on, but no file is written.
        return {};
    }
    // Drawn on demand: the frame the last tick would have shown.
    renderer_->renderFrame(Director::instance());
    if (!renderer_->saveFramebuffer(file)) return "cannot write '" + file + "'";
    return {};
}

std::string ScriptRunner::dump(const std::string& file) {
    std::string json = dumpNodeTree(Director::instance().runningScene());
    if (file == "-") {
        // Flushed at once: a driving program waits for this line.
        out_ << json << std::endl;
        // Tested after the flush, so a closed pipe stops the script at this dump.
        if (!out_) return "cannot write to standard output";
        return {};
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << json << '\n';
    // Closing writes out what is still buffered, so the one test below covers a failed open, write
    // or final flush.
    stream.close();
    if (!stream) return "cannot write '" + file + "'";
    return {};
}

}  // namespace engine
