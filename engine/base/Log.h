#pragma once
// Debug log with printf-style formats. Lines go to standard error and to any
// active LogCapture (tests read them from there).
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Logs a message once per distinct text (missing assets would flood otherwise).
void logOnce(const std::string& message);

// Non-fatal check: logs the message with its source place and goes on.
#define ENGINE_ASSERT(cond, msg)                                                       \
    do {                                                                               \
        if (!(cond)) ::engine::assertionFailed(msg, __FILE__, __LINE__);               \
    } while (0)
void assertionFailed(const char* message, const char* file, int line);

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    friend void emitLogLine(const std::string&);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

void emitLogLine(const std::string& line);
// When false, lines reach captures only (tests keep their output quiet).
void setLogEcho(bool echo);
// Forgets which logOnce messages were already written.
void resetLogOnce();

}  // namespace engine
