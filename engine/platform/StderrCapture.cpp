/*
 * Points file descriptor 2 at a temporary file and later puts it back, which also catches text
 * that C libraries write past stdio. saved_ keeps the real stderr and is -1 whenever nothing is
 * being captured.
 */
#include "engine/platform/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace engine {

StderrCapture::StderrCapture() {
    // Text still buffered belongs to the real stderr; flushed later, it would land in the capture.
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        saved_ = -1;
    }
}

StderrCapture::~StderrCapture() { take(); }

std::string StderrCapture::take() {
    std::string text;
    if (saved_ >= 0) {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        char buffer[4096];
        for (off_t at = 0;;) {
            // An explicit offset is needed: writing through the shared descriptor left the file's
            // own position at the end.
            ssize_t n = ::pread(::fileno(file_), buffer, sizeof buffer, at);
            if (n <= 0) break;
            text.append(buffer, size_t(n));
            at += n;
        }
    }
    if (file_) std::fclose(file_);
    file_ = nullptr;
    return text;
}

std::string oneLine(const std::string& text, size_t limit) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        if (!out.empty()) out += "; ";
        out.append(line, first, line.find_last_not_of(" \t\r") + 1 - first);
    }
    // The dots come on top: a limit of 300 gives at most 303 characters.
    if (out.size() > limit) out = out.substr(0, limit) + "...";
    return out;
}

}  // namespace engine
