#pragma once
// One line per observable effect ("trace: ..."), written to standard error
// when --trace is on and kept for tests by TraceCapture. The line formats are
// read by outside checks: extend them, never change them.
#include <string>
#include <vector>

namespace engine {

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setTraceEcho(bool on);

class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines that start with the prefix (e.g. "sound play").
    std::vector<std::string> matching(const std::string& prefix) const;
    int count(const std::string& prefix) const { return static_cast<int>(matching(prefix).size()); }
    void clear() { lines_.clear(); }

private:
    friend void trace(const char*, ...);
    std::vector<std::string> lines_;
    TraceCapture* previous_;
};

}  // namespace engine
