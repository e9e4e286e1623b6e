#include "engine/base/Trace.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {
bool g_echo = false;
TraceCapture* g_capture = nullptr;
}  // namespace

void setTraceEcho(bool on) { g_echo = on; }

void trace(const char* format, ...) {
    if (!g_echo && !g_capture) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (g_echo) std::fprintf(stderr, "trace: %s\n", buffer);
    // Every active capture sees the line, so nested captures both hear it.
    for (TraceCapture* c = g_capture; c; c = c->previous_) c->lines_.emplace_back(buffer);
}

TraceCapture::TraceCapture() : previous_(g_capture) { g_capture = this; }
TraceCapture::~TraceCapture() {
    // Unlink wherever it sits, so captures may end in any order.
    TraceCapture** link = &g_capture;
    while (*link && *link != this) link = &(*link)->previous_;
    if (*link) *link = previous_;
}

std::vector<std::string> TraceCapture::matching(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

}  // namespace engine
