/*
 * Turns printf-style arguments into one string and passes it to emitLogLine, the single exit for
 * plain, tagged, once-only and assertion messages. That function writes to standard error while
 * echo is on, then walks the captures linked from g_capture through previous_. A LogCapture joins
 * the head of that list when constructed and leaves it when destroyed.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
bool g_echo = true;
std::set<std::string> g_once;

std::string vformat(const char* format, va_list args) {
    // The measuring pass uses up its va_list, so it runs on a copy and leaves args for the real
    // one.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    // For "abc" n is 3 and the size passed is 4, leaving room for the terminator.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}
}  // namespace

void emitLogLine(const std::string& line) {
    if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
    // Every active capture sees the line: an inner one must not blind an
    // outer one that is still waiting for it.
    for (LogCapture* capture = g_capture; capture; capture = capture->previous_) capture->lines_.push_back(line);
}

void setLogEcho(bool echo) { g_echo = echo; }
void resetLogOnce() { g_once.clear(); }

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emitLogLine(line);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emitLogLine(std::string(tag) + ": " + line);
}

void logOnce(const std::string& message) {
    // insert().second is true only for a text not yet in the set, so repeats stay silent until
    // resetLogOnce().
    if (g_once.insert(message).second) emitLogLine(message);
}

void assertionFailed(const char* message, const char* file, int line) {
    emitLogLine(std::string("assert: ") + message + " (" + file + ":" + std::to_string(line) + ")");
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() {
    // Unlink wherever it sits, so captures may end in any order.
    LogCapture** link = &g_capture;
    while (*link && *link != this) link = &(*link)->previous_;
    if (*link) *link = previous_;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
