// Level 10 through the real executable, in the same run as level 9: a play
// recorded in the fixture (the make-up's five completing choices, the next
// button, the level map's level 10, dressing, photo mode, the camera) is
// replayed after reaching the make-up from the home screen, then the
// dress-up's home button.
#include <gtest/gtest.h>

#include <string>

#include "dressup_play_fixture.h"
#include "engine/base/FileUtils.h"
#include "engine/render/PngCodec.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

using namespace engine;

namespace {

class DressUpScriptTest : public makeup_test::MakeUpThenDressUpTest {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        MakeUpThenDressUpTest::SetUp();
    }
};

TEST_F(DressUpScriptTest, DressedAfterTheMakeUpPhotographedAndHomeSavingNothing) {
    const std::string play = levelsNineAndTenPlay();
    ASSERT_FALSE(HasFailure());

    std::string data = tempDir() + "/data";
    testing_support::seedProgress(data, 9);
    const std::string none = tempDir() + "/none";
    testing_support::GameProcess game({"--headless", "--trace", "--data", data, "--assets", none, "--script", "-"});
    game.send(testing_support::launchToLevel(9) + play + dumpThenHome() + "quit\n");
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    ASSERT_NE(game.err.find("trace: store set UNLOCK_LVL_10_KEY 1"), std::string::npos) << "level 9 not completed";
    const std::string picture = FileUtils::join(data, "Image_Save.png");
    makeup_test::expectPictureSavedThenHome(game.err, picture);
    makeup_test::expectDressedAsPlayed(game.out);

    Image image;
    std::string error;
    ASSERT_TRUE(decodePngFile(picture, image, error)) << error;
    EXPECT_EQ(image.width, 576);
    EXPECT_EQ(image.height, 1024);
}

}  // namespace
