/*
 * Gives each test a freshly reset engine and private directory, then steps the director by fixed
 * frames with injected input. Touches and keys are queued on the director and take effect in the
 * tick that follows. While recording is on, the same calls also build up script text, with idle
 * frames held back as a count until the next input.
 */
#include "support/TestSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/base/HostBridge.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Random.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Texture.h"

namespace testing_support {
namespace fs = std::filesystem;
using engine::Director;
using Phase = engine::EventDispatcher::Phase;

void EngineTest::SetUp() {
    engine::setLogEcho(false);
    engine::resetLogOnce();
    Director::instance().reset();
    Director::instance().setWindowSize(576, 1024);
    engine::Random::seed(1);
    engine::TextureCache::instance().removeAll();
    engine::Audio::install(nullptr);
    engine::HostBridge::instance().clearCalls();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise split the directory
    // name into nested ones.
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test processes running side by side out of each other's directories.
    tempDir_ = (fs::temp_directory_path() / ("game-test-" + std::to_string(::getpid()) + "-" + name)).string();
    fs::remove_all(tempDir_);
    fs::create_directories(tempDir_);
    engine::FileUtils::instance().setAssetDirectory(tempDir_);
    engine::FileUtils::instance().setWritableDirectory(tempDir_);
}

void EngineTest::TearDown() {
    Director::instance().reset();
    engine::KeyValueStore::instance().close();
    std::error_code ec;
    // With the error code passed in, a failed removal is not thrown out of the tear-down.
    fs::remove_all(tempDir_, ec);
}

void EngineTest::tick(int n) {
    for (int i = 0; i < n; ++i) Director::instance().tick(Director::kFrameInterval);
}

// Only frames run through here count towards a wait; inputs call tick() directly, since their
// script command already includes its one frame.
void EngineTest::frames(int n) {
    // Runs of frames merge into one "wait" line, written before the next input.
    if (recording_) pendingFrames_ += n;
    tick(n);
}

void EngineTest::record(const std::string& line) {
    if (!recording_) return;
    if (pendingFrames_ > 0) {
        char wait[48];
        // 90 pending frames become "wait 1.5". Nine significant digits keep fractions such as 1/60
        // close enough to give back the same frame count.
        std::snprintf(wait, sizeof wait, "wait %.9g\n", pendingFrames_ / 60.0);
        script_ += wait;
        pendingFrames_ = 0;
    }
    script_ += line + "\n";
}

void EngineTest::recordInput(const char* verb, float x, float y, int finger) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %.9g %.9g %d", verb, x, y, finger);
    record(line);
}

// Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain truncation would run
// 19.
void EngineTest::seconds(double s) { frames(int(std::lround(s * 60.0))); }

// Each input runs exactly one frame, as the script commands do.
void EngineTest::down(float x, float y, int finger) {
    recordInput("down", x, y, finger);
    Director::instance().queueTouch(Phase::Began, finger, {x, y});
    tick(1);
}
void EngineTest::move(float x, float y, int finger) {
    recordInput("move", x, y, finger);
    Director::instance().queueTouch(Phase::Moved, finger, {x, y});
    tick(1);
}
void EngineTest::up(float x, float y, int finger) {
    recordInput("up", x, y, finger);
    Director::instance().queueTouch(Phase::Ended, finger, {x, y});
    tick(1);
}
// Takes two frames and is recorded as separate down and up lines.
void EngineTest::tap(float x, float y) {
    down(x, y);
    up(x, y);
}
void EngineTest::backKey() {
    record("key back");
    Director::instance().queueKeyReleased(6);
    tick(1);
}

std::string EngineTest::writeFile(const std::string& name, const std::string& bytes) {
    std::string path = engine::FileUtils::join(tempDir_, name);
    // The name may contain subdirectories, which are created here because opening a stream doesn't
    // create them.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void writeOpaquePng(const std::string& path, int width, int height) {
    // Every channel is at its maximum, so the pixel is opaque white whatever the channel order.
    engine::Image white{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0xffffffffu)};
    ASSERT_TRUE(engine::writePngFile(white, path, true));
}

}  // namespace testing_support
