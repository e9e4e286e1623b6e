// The dress-up's picture under a file-size limit, through the real
// executable: the write fails like any other and the game plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dressup_play_fixture.h"
#include "engine/base/FileUtils.h"
#include "engine/render/PictureFile.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the game as a child process, so the size limit passed to it does not bind the test itself.
// Without GAME_BIN the skip returns before the base SetUp, and the test body does not run.
class DressUpFileLimitTest : public makeup_test::MakeUpThenDressUpTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        MakeUpThenDressUpTest::SetUp();
    }
};

TEST_F(DressUpFileLimitTest, APictureBeyondTheLimitFailsAndTheOldOneStays) {
    const std::string play = levelsNineAndTenPlay();
    // A fatal assertion inside the helper only returns from the helper, so its failure has to be
    // checked here before the script is used.
    ASSERT_FALSE(HasFailure());
    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 9);
    const std::string picture = FileUtils::join(data, "Image_Save.png");
    // Plain text is enough, because the file is only compared byte for byte at the end.
    std::ofstream(picture) << "the old picture";

    // A background of noise makes the picture far larger than the store.
    const std::string assets = tempDir() + "/assets";
    fs::create_directories(assets);
    Image noise{256, 256, std::vector<std::uint32_t>(256 * 256)};
    std::uint32_t seed = 12345;
    // The fixed seed gives the same noise on every run. The shift keeps the upper 24 bits as
    // colour and the top byte is forced to opaque; 65536 such pixels hold about 196 kB that hardly
    // compress, against a limit of 30000.
    for (std::uint32_t& pixel : noise.pixels) pixel = 0xff000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
    ASSERT_TRUE(writePngFile(noise, assets + "/dressup_bg_1.png", true));

    const rlim_t limit = 30000;
    testing_support::GameProcess game(
        {"--headless", "--trace", "--data", data, "--assets", assets, "--script", "-"}, true, limit);
    game.send(testing_support::launchToLevel(9) + play + "dump -\n" + dumpThenHome() + "quit\n");
    // On failure only the last 3000 characters of the log are shown: a log of 5000 prints from
    // 2000.
    ASSERT_EQ(game.finish(), 0) << game.err.substr(game.err.size() > 3000 ? game.err.size() - 3000 : 0);

    const std::string& t = game.err;
    const size_t dressUp = t.find("trace: scene DressUpScene");
    ASSERT_NE(dressUp, std::string::npos) << "never reached level 10";
    const size_t shutter = t.find("trace: sound play Camera.mp3", dressUp);
    EXPECT_NE(shutter, std::string::npos);
    // Exactly one report, so a repeated attempt would fail here too.
    EXPECT_EQ(testing_support::occurrences(t, "picture: not written: " + picture + ": File too large"), 1u) << t;
    EXPECT_EQ(t.find("trace: picture "), std::string::npos);
    EXPECT_EQ(t.find("SaveImageAndroidJNI"), std::string::npos);
    // The search starts at the shutter sound, so an earlier visit to that scene does not count.
    EXPECT_NE(t.find("trace: scene HelloWorld", shutter), std::string::npos) << "the home button did not answer";
    // The controls are back for the dump taken after the camera.
    EXPECT_NE(game.out.find(R"("visible":true,"image":"camera.png")"), std::string::npos);

    std::ifstream in(picture);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "the old picture") << "the old picture is gone";
    // A failed write must not leave its temporary file beside the picture, whatever suffix it
    // carries.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".Image_Save.png.tmp-"), std::string::npos) << entry.path();
}

}  // namespace
