#pragma once
// The game's command line. Options take their value as the next word or
// after "=" (--seed 7, --seed=7).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LaunchOptions {
    static constexpr int kMaxWindowSide = 16384;

    bool headless = false;
    bool trace = false;
    bool help = false;
    // Headless script: a file, "-" for standard input, "" for none.
    std::string script;
    // Window size in pixels; unset means the backend's default.
    std::optional<int> windowWidth, windowHeight;
    std::string assets = "assets";
    // Writable directory; "" means the platform's data directory.
    std::string data;
    std::optional<std::uint32_t> seed;
};

struct LaunchParse {
    LaunchOptions options;
    // Why the command line was refused; empty when it was accepted.
    std::string error;
};

// args excludes the program name.
LaunchParse parseLaunchOptions(const std::vector<std::string>& args);
const char* launchUsage();

}  // namespace engine
