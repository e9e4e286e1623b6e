// Photo mode: the done button's switch, the backgrounds, the way home, and
// the picture: its size and format, the controls left out of it and back
// afterwards, and what happens when it cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dressup_scene_fixture.h"
#include "engine/base/HostBridge.h"
#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"

using namespace engine;
using namespace dressup_test;

namespace {

// Both constants hold full alpha in the top byte, and they read the same whichever order the three
// colour bytes take.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

class DressUpPhotoTest : public DressUpSceneTest {
protected:
    // A white backdrop filling the screen, so that whatever the picture
    // leaves out shows white there.
    void openOnWhite() {
        // The image must be on disk before open() builds the scene, otherwise the small
        // placeholder stands in and the corners are not white.
        testing_support::writeOpaquePng(FileUtils::join(tempDir(), "dressup_bg_1.png"), 768, 1024);
        open();
    }
    // The seventeen nodes a capture leaves out.
    std::vector<Node*> captureHidden() const {
        // The order does not matter to the callers. Some of these nodes are merely parked far off
        // screen in photo mode, so a caller that needs points on screen must filter by position.
        std::vector<Node*> out;
        for (int c : d::kOrder) out.push_back(scene->categoryButton(c));
        out.push_back(scene->backgroundButton());
        out.push_back(scene->hueSlider());
        for (int i = 0; i < 4; ++i) out.push_back(scene->menuItem(i));
        for (Node* n : {scene->cameraButton(), scene->shareButton(), scene->homeButton()}) out.push_back(n);
        return out;
    }
    // Tests the visible flag alone, so a control parked off screen still counts as shown. That is
    // what a capture has to put back.
    bool allShown() const {
        for (Node* n : captureHidden())
            if (!n->isVisible()) return false;
        return true;
    }
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // decode the caller still gets an image, so the picture's size is worth asserting before its
    // pixels are read.
    Image decodePicture() const {
        Image image;
        std::string error;
        EXPECT_TRUE(decodePngFile(picturePath(), image, error)) << error;
        return image;
    }
    // The picture's pixel under a scene point (row 0 is the top).
    static std::uint32_t under(const Image& image, Vec2 p) { return image.pixel(int(p.x), int(1024 - p.y)); }
    // The scene as it stands, drawn the way the screen shows it.
    Image onScreen() {
        // The canvas takes the director's size, so scene points can be looked up with under() here
        // just as in the picture file.
        Size win = director().winSize();
        Ref<RenderTexture> canvas(RenderTexture::create(int(win.width), int(win.height)));
        canvas->begin();
        canvas->drawNode(director().runningScene());
        canvas->end();
        return canvas->newImage();
    }
    // Lists the files in the temp directory whose name holds ".tmp-". An empty list after a
    // capture means that neither success nor failure left a partial file behind.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(tempDir()))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path());
        return out;
    }
};

TEST_F(DressUpPhotoTest, DoneSwitchesToPhotoModeOnce) {
    open();
    // An open category and a turned panel page give the done button some state to deal with; the
    // checks below show which of it survives.
    openCategory(d::kShoes);
    tapNode(scene->thumbPanel().downArrow());
    trace.clear();
    HostBridge::instance().clearCalls();
    // Read before the tap, because the button is parked far away afterwards and its old place is
    // needed for the taps at the end.
    const Vec2 doneAt = centreOf(scene->doneButton());
    tapNode(scene->doneButton());
    EXPECT_EQ(hostCalls("showChartboostInterstitial"), 1);
    auto plays = trace.matching("sound play");
    // ASSERT, since the next lines index both entries. rfind with position 0 is a prefix test, so
    // whatever follows the file name in the trace line is ignored.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].rfind("sound play Click_2.mp3", 0), 0u);
    EXPECT_EQ(plays[1].rfind("sound play Slide.mp3", 0), 0u);
    std::vector<const Node*> parked = {scene->hueSlider(), scene->doneButton(), scene->pageUpArrow(),
                                       scene->pageDownArrow()};
    for (int c : d::kOrder) parked.push_back(scene->categoryButton(c));
    // at() scales x alone by the screen ratio: with a ratio of 0.75, 50000 becomes 37500 while y
    // stays 50000.
    for (const Node* n : parked) EXPECT_EQ(n->getPosition(), at(50000, 50000));
    EXPECT_EQ(scene->thumbPanel().panel()->getPosition(), at(1200, 522));
    // Goes through the thumbnails of every category, not just those of the shoes that were open.
    for (int c : d::kOrder)
        for (int i = 1; i <= 15; ++i)
            EXPECT_EQ(scene->thumbPanel().thumbnail(c, i)->getPosition(), at(500000, 500000));
    // Placed at once, with no move.
    EXPECT_EQ(scene->cameraButton()->getPosition(), at(700, 800));
    EXPECT_EQ(scene->shareButton()->getPosition(), at(590, 60));
    EXPECT_EQ(scene->backgroundButton()->getPosition(), at(700, 650));
    EXPECT_EQ(scene->homeButton()->getPosition(), at(700, 500));
    // Photo mode moves the controls away but keeps the open category and the slider's target as
    // they were.
    EXPECT_EQ(scene->openCategory(), d::kShoes);
    EXPECT_EQ(scene->hueTarget(), 4);

    // Where the dressing controls stood, taps do nothing now.
    seconds(0.5);
    trace.clear();
    tap(doneAt.x, doneAt.y);
    // tap() takes screen points, so x goes through at() and y is passed as it is.
    for (float y : {750.0f, 600.0f, 850.0f, 190.0f}) tap(at(65, y).x, y);
    tap(at(710, 340).x, 340);
    EXPECT_EQ(trace.count("sound play"), 0);
    // The host calls were last cleared before the first tap on done, so a total of 1 means the
    // second tap added none.
    EXPECT_EQ(hostCalls("showChartboostInterstitial"), 1);
}

TEST_F(DressUpPhotoTest, BackgroundButtonCyclesThreeBackdrops) {
    open();
    enterPhotoMode();
    const Vec2 place = scene->background()->getPosition();
    // The scene starts on backdrop 1, so the third tap shows the wrap from 3 to 1 and the fourth
    // shows that the cycle carries on.
    for (int n : {2, 3, 1, 2}) {
        trace.clear();
        tapNode(scene->backgroundButton());
        EXPECT_EQ(scene->background()->getFileName(), "dressup_bg_" + std::to_string(n) + ".png");
        EXPECT_EQ(scene->backgroundNumber(), n);
        EXPECT_EQ(trace.count("sound play Velly_Sound.mp3"), 1);
        seconds(0.4);
    }
    // Changing the image must neither move the backdrop nor lift it above the layers drawn over
    // it.
    EXPECT_EQ(scene->background()->getPosition(), place);
    EXPECT_EQ(scene->background()->getLocalZOrder(), 0);
}

TEST_F(DressUpPhotoTest, PictureAtTheWindowSizeWithoutTheControlsWhichThenReturn) {
    struct Window {
        int w, h;
        int resizedW;  // the window's width when the picture is taken
    } windows[] = {{576, 1024, 576}, {768, 1024, 768}, {576, 1024, 900}};
    // Each round resets the director and builds a new scene. The old picture is removed first, so
    // a round cannot pass on the file of the one before.
    for (const Window& win : windows) {
        SCOPED_TRACE(testing::Message() << win.w << " then " << win.resizedW);
        director().reset();
        director().setWindowSize(win.w, win.h);
        std::filesystem::remove(picturePath());
        openOnWhite();
        choose(d::kDress, 2);
        enterPhotoMode();
        // The picture keeps the shape the scene was built for.
        director().setWindowSize(win.resizedW, win.h);
        tapNode(scene->menuItem(0));  // the menu open: the tap below closes it first
        ASSERT_FALSE(scene->menuClosed());
        std::vector<Vec2> controls;
        // Photo mode has parked the category buttons and the hue slider. Of the seventeen nodes
        // that leaves eight, whose centres are read now because the camera tap closes the menu.
        for (Node* n : captureHidden())
            if (n->getPosition() != at(50000, 50000)) controls.push_back(centreOf(n));
        ASSERT_EQ(controls.size(), 8u);  // the four menu items and the four photo buttons
        HostBridge::instance().clearCalls();
        trace.clear();
        tapNode(scene->cameraButton());
        EXPECT_TRUE(scene->menuClosed());
        EXPECT_EQ(trace.count("sound play Camera.mp3"), 1);
        // The third round expects 576x1024 although the window is 900 wide by then.
        EXPECT_EQ(trace.count("picture " + picturePath() + " " + std::to_string(win.w) + "x1024"), 1);
        ASSERT_EQ(HostBridge::instance().calls().size(), 1u);
        EXPECT_EQ(HostBridge::instance().calls()[0].method, "SaveImageAndroidJNI");
        EXPECT_EQ(HostBridge::instance().calls()[0].argument, std::optional<bool>(true));

        // RGB, no alpha channel: byte 25 of a PNG is its colour type.
        std::ifstream file(picturePath(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), {});
        ASSERT_GT(bytes.size(), 26u);
        // A PNG opens with an 8-byte signature, the first chunk's 4-byte length and 4-byte type,
        // then width and height at 4 bytes each. That puts the bit depth at offset 24 and the
        // colour type, 2 for RGB, at 25.
        EXPECT_EQ(bytes[24], 8);
        EXPECT_EQ(bytes[25], 2);
        Image picture = decodePicture();
        ASSERT_EQ(picture.width, win.w);
        ASSERT_EQ(picture.height, 1024);
        EXPECT_TRUE(allShown());
        Image screen = onScreen();
        for (Vec2 c : controls) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
            EXPECT_EQ(under(picture, c), kWhite);
            // Without this check the white pixel above would prove little, as the point might have
            // missed the control.
            EXPECT_NE(under(screen, c), kWhite);  // on screen the control is there
        }
        // The dressed character is in it.
        const Vec2 dress = centreOf(scene->itemLayer(d::kDress));
        EXPECT_EQ(under(picture, dress), under(screen, dress));
        // Equal pixels alone could both be backdrop; a colour other than white shows that the
        // dress was really drawn.
        EXPECT_NE(under(picture, dress), kWhite);
    }
    // The trace is cleared in every round, so this covers the last window's capture only.
    EXPECT_EQ(trace.count("store set"), 0);
}

TEST_F(DressUpPhotoTest, EachCaptureReplacesThePictureAndShareMakesItsOwn) {
    openOnWhite();
    enterPhotoMode();
    HostBridge::instance().clearCalls();
    trace.clear();
    tapNode(scene->shareButton());  // no camera tap before
    EXPECT_EQ(trace.count("sound play Click_2.mp3"), 1);
    EXPECT_EQ(hostCalls("shareGame"), 1);
    EXPECT_EQ(HostBridge::instance().calls().back().argument, std::optional<bool>(true));
    // The point {1, 1} is the bottom left corner: under() turns y = 1 into row 1024 - 1 = 1023,
    // the last one.
    EXPECT_EQ(under(decodePicture(), {1, 1}), kWhite);
    // The capture emptied the texture cache; the backdrop kept its own.
    EXPECT_EQ(TextureCache::instance().find("dressup_bg_1.png"), nullptr);
    seconds(0.5);

    // The next background has no image: a small placeholder leaves the
    // corners empty, black in the file.
    tapNode(scene->backgroundButton());
    seconds(0.5);
    // The second tap finds a picture already at the path and must replace it. The count of 2 below
    // leaves out the share button's capture, which calls another host method.
    tapNode(scene->cameraButton());
    seconds(0.5);
    tapNode(scene->cameraButton());
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 2);
    EXPECT_EQ(under(decodePicture(), {1, 1}), kBlack);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(DressUpPhotoTest, UnwritablePathLogsOnceAndAsksTheHostNothing) {
    open();
    enterPhotoMode();
    // A directory at the picture's path makes the write fail, whatever rights the user running the
    // test has.
    ASSERT_TRUE(std::filesystem::create_directory(picturePath()));
    // Both buttons go through the same failure, so the table holds pointers to the scene's
    // getters, called on the current scene in the loop.
    struct Button {
        const char* name;
        Sprite* (DressUpScene::*node)() const;
        const char* sound;
    } buttons[] = {{"camera", &DressUpScene::cameraButton, "Camera.mp3"},
                   {"share", &DressUpScene::shareButton, "Click_2.mp3"}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        HostBridge::instance().clearCalls();
        trace.clear();
        LogCapture logs;
        tapNode((scene->*b.node)());
        EXPECT_EQ(trace.count(std::string("sound play ") + b.sound), 1);
        EXPECT_EQ(trace.count("picture "), 0);
        EXPECT_TRUE(HostBridge::instance().calls().empty());
        std::vector<std::string> said;
        // Lines starting with "X==>" are left out of the count; exactly one other line may be
        // logged, and it has to name the path.
        for (const std::string& line : logs.lines())
            if (line.rfind("X==>", 0) != 0) said.push_back(line);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(picturePath()), std::string::npos) << said[0];
        // The controls must come back after a failed write too, or the player would be left
        // without buttons.
        EXPECT_TRUE(allShown());
        EXPECT_TRUE(std::filesystem::is_directory(picturePath()));
        EXPECT_TRUE(leftovers().empty());
        seconds(0.5);
    }
    // The buttons still work once the path is free again.
    std::filesystem::remove(picturePath());
    // remove() could delete the directory because it was empty. The calls were cleared in the
    // share round, which made none, so the count of 1 is this tap's.
    tapNode(scene->cameraButton());
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 1);
}

TEST_F(DressUpPhotoTest, SymlinkAtThePathIsReplacedNotFollowed) {
    open();
    enterPhotoMode();
    const std::string elsewhere = FileUtils::join(tempDir(), "elsewhere.txt");
    writeFile("elsewhere.txt", "keep me");
    ASSERT_EQ(::symlink(elsewhere.c_str(), picturePath().c_str()), 0);
    tapNode(scene->cameraButton());
    struct stat info;
    // lstat describes the entry itself. stat would follow a link that was still there and report
    // the regular file behind it.
    ASSERT_EQ(::lstat(picturePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    std::ifstream kept(elsewhere);
    std::stringstream text;
    text << kept.rdbuf();
    // The old text shows that the picture was not written through the link.
    EXPECT_EQ(text.str(), "keep me");
    EXPECT_EQ(decodePicture().width, 576);
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 1);
}

// Sparkles that go on: large white particles, born 60 a second where the
// system stands, that do not move.
const char* kStillSparkles = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>120</integer><key>particleLifespan</key><real>2</real>
<key>duration</key><real>-1</real><key>speed</key><real>0</real>
<key>startParticleSize</key><real>40</real><key>finishParticleSize</key><real>40</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real><key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real><key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";

TEST_F(DressUpPhotoTest, PictureShowsTheMomentMidBlinkWithSparklesAndSoundOff) {
    // Closed lids reaching past every other layer, on an empty backdrop.
    testing_support::writeOpaquePng(FileUtils::join(tempDir(), "dressup_close_1.png"), 400, 700);
    testing_support::writeOpaquePng(FileUtils::join(tempDir(), "spark.png"), 8, 8);
    // The sparkles' files must also exist before open(). With 120 particles living 2 seconds each
    // and no end to the emission, some are alive at either capture.
    writeFile("Clean_Stars_1.plist", kStillSparkles);
    MUSIC = 0;
    open();
    choose(d::kShoes, 1);
    enterPhotoMode();
    const Vec2 lid = at(600, 300);     // on the lids only
    const Vec2 sparkle = at(405, 81);  // the shoes' sparkles
    HostBridge::instance().clearCalls();
    trace.clear();
    // The wait comes after the tap, so the picture holds the moment of the tap. The half second
    // also lets the blink end before the second capture.
    auto capture = [&] {
        tapNode(scene->cameraButton());
        seconds(0.5);
        return decodePicture();
    };
    // Steps one frame at a time to stop on the first with closed eyes; a longer step could pass
    // over the blink. The limit of 300 turns an endless wait into a failure.
    for (int frame = 0; frame < 300 && !scene->eyesClosed(); ++frame) frames(1);
    ASSERT_TRUE(scene->eyesClosed());
    Image shut = capture();
    EXPECT_EQ(under(shut, lid), kWhite);
    EXPECT_EQ(under(shut, sparkle), kWhite);
    ASSERT_FALSE(scene->eyesClosed());
    Image opened = capture();
    // With the lids open nothing covers this point, and an empty pixel is black in a file without
    // alpha.
    EXPECT_EQ(under(opened, lid), kBlack);
    EXPECT_EQ(under(opened, sparkle), kWhite);
    // Silent, and saved all the same.
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_EQ(trace.count("picture " + picturePath()), 2);
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 2);
}

TEST_F(DressUpPhotoTest, NextLeadsHomeSavingNothing) {
    open();
    // Item 4 lies on the panel's second page, (4 - 1) / 3 = 1, so choose() taps the down arrow
    // once before the thumbnail.
    choose(d::kHairband, 4);
    enterPhotoMode();
    trace.clear();
    tapNode(scene->homeButton());
    EXPECT_EQ(trace.count("sound play Click_2.mp3"), 1);
    EXPECT_EQ(scene->homeButton()->getNumberOfRunningActions(), 1);  // its press pulse
    EXPECT_TRUE(director().inTransition());
    // The two waits bracket the end of the transition: still running after 0.45 seconds, over
    // after 0.55.
    seconds(0.45);
    EXPECT_TRUE(director().inTransition());
    seconds(0.1);
    EXPECT_FALSE(director().inTransition());
    EXPECT_NE(layer<HelloWorld>(), nullptr);
    // "store " with its trailing space matches any store entry, not only "store set". Choosing the
    // hairband came before the clear and is not covered.
    EXPECT_EQ(trace.count("store "), 0);
    EXPECT_EQ(trace.count("picture "), 0);
    EXPECT_FALSE(std::filesystem::exists(picturePath()));
}

}  // namespace
