#pragma once
// Holds what is written to standard error while it lives, for libraries that
// print why they failed instead of returning it (the X connection prints the
// server's refusal). take() puts standard error back and returns the text.
#include <cstdio>
#include <string>

namespace engine {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was written since the start; later calls return "".
    std::string take();

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

// The text's lines, trimmed, joined by "; " and cut after `limit` characters.
std::string oneLine(const std::string& text, size_t limit);

}  // namespace engine
