#include "support/TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <png.h>

#include "engine/base/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/base/HostBridge.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Random.h"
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
    for (char& c : name)
        if (c == '/') c = '_';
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
    fs::remove_all(tempDir_, ec);
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().tick(Director::kFrameInterval);
}

void EngineTest::seconds(double s) { frames(int(std::lround(s * 60.0))); }

void EngineTest::down(float x, float y, int finger) {
    Director::instance().queueTouch(Phase::Began, finger, {x, y});
    frames(1);
}
void EngineTest::move(float x, float y, int finger) {
    Director::instance().queueTouch(Phase::Moved, finger, {x, y});
    frames(1);
}
void EngineTest::up(float x, float y, int finger) {
    Director::instance().queueTouch(Phase::Ended, finger, {x, y});
    frames(1);
}
void EngineTest::tap(float x, float y) {
    down(x, y);
    up(x, y);
}
void EngineTest::backKey() {
    Director::instance().queueKeyReleased(6);
    frames(1);
}

std::string EngineTest::writeFile(const std::string& name, const std::string& bytes) {
    std::string path = engine::FileUtils::join(tempDir_, name);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void writeOpaquePng(const std::string& path, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 255);
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

}  // namespace testing_support
