// The desktop entry: reads the command line, sets up files, randomness,
// tracing, sound and the saved progress, then hands the game to the window
// or the headless backend.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Director.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/WindowBackend.h"
#include "shell/AppDelegate.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kNoDisplayStatus = 1;
// Headless runs repeat exactly unless a seed is given.
constexpr std::uint32_t kHeadlessSeed = 1;
constexpr int kHeadlessWidth = 576, kHeadlessHeight = 1024;

// Without its folder every image is reported missing one by one; the folder
// itself is named once first, so the cause is plain, and the game runs on
// with placeholders.
void checkAssetFolder(const std::string& dir) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(dir, ec);
    if (std::filesystem::is_directory(status)) return;
    const char* what = std::filesystem::exists(status) ? "is not a folder" : "does not exist";
    std::fprintf(stderr, "game: the asset folder '%s' %s; images are drawn as placeholders and sounds stay silent\n",
                 dir.c_str(), what);
}

void prepareServices(const engine::LaunchOptions& options) {
    engine::FileUtils& files = engine::FileUtils::instance();
    checkAssetFolder(options.assets);
    files.setAssetDirectory(options.assets);
    if (!options.data.empty()) files.setWritableDirectory(options.data);
    engine::Random::seed(options.seed.value_or(options.headless ? kHeadlessSeed : std::uint32_t(std::time(nullptr))));
    engine::setTraceEcho(options.trace);

    std::unique_ptr<engine::AudioBackend> audio;
    if (!options.headless) audio = engine::MixerAudio::open();
    // No sound device: play on silently, with the same trace.
    if (!audio) audio = std::make_unique<engine::RecordingAudio>();
    engine::Audio::install(std::move(audio));

    if (!engine::FileUtils::ensureDirectory(files.getWritablePath()))
        engine::log("cannot create the data directory %s", files.getWritablePath().c_str());
    engine::KeyValueStore::instance().open(files.writableFile("store.sqlite3"));
}

// A script file must be a regular file: a directory would read as empty and
// a device or FIFO could feed the run forever.
bool openScript(const std::string& path, std::ifstream& file) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    file.open(path, std::ios::binary);
    return bool(file);
}

int startHeadless(const engine::LaunchOptions& options) {
    std::ifstream file;
    std::istream* script = nullptr;
    if (options.script == "-") {
        script = &std::cin;
    } else if (!options.script.empty()) {
        if (!openScript(options.script, file)) {
            std::fprintf(stderr, "game: cannot read the script '%s': not a readable file\n", options.script.c_str());
            return kUsageStatus;
        }
        script = &file;
    }
    // A reader of `dump -` that went away must end the run with a message
    // and status 2, not kill it silently.
    std::signal(SIGPIPE, SIG_IGN);
    prepareServices(options);
    engine::Director::instance().setWindowSize(options.windowWidth.value_or(kHeadlessWidth),
                                               options.windowHeight.value_or(kHeadlessHeight));
    GameApplication& app = *gameNativeEntry();
    return engine::runHeadless(app, script, std::cout, std::cerr);
}

int startWindow(const engine::LaunchOptions& options) {
    engine::WindowBackend window;
    std::string error;
    if (!window.open(options.windowWidth.value_or(engine::WindowBackend::kDefaultWidth),
                     options.windowHeight.value_or(engine::WindowBackend::kDefaultHeight), error)) {
        std::fprintf(stderr, "game: %s; use --headless to run without a window\n", error.c_str());
        return kNoDisplayStatus;
    }
    prepareServices(options);
    GameApplication& app = *gameNativeEntry();
    return window.run(app);
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write must fail with EFBIG, as a full disk
    // would, instead of ending the game with the picture half written.
    std::signal(SIGXFSZ, SIG_IGN);
    engine::LaunchParse parsed = engine::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "game: %s\n%s", parsed.error.c_str(), engine::launchUsage());
        return kUsageStatus;
    }
    if (parsed.options.help) {
        std::fputs(engine::launchUsage(), stdout);
        return 0;
    }
    int status = parsed.options.headless ? startHeadless(parsed.options) : startWindow(parsed.options);
    // Scenes go before the services they may still call on the way out.
    engine::Director::instance().reset();
    // Values a locked store refused get one more chance on the way out.
    engine::KeyValueStore::instance().flushBeforeExit();
    engine::KeyValueStore::instance().close();
    engine::Audio::install(nullptr);
    return status;
}
