// Photo mode: the done button's switch, the background change, the way
// home, and the picture of the look that the camera and share buttons write
// before they ask the host to save or share it.
#include <vector>

#include "dressup/DressUpScene.h"
#include "engine/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/ScopeGuard.h"
#include "engine/render/PictureFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "shell/AdCall_Jni.h"
#include "shell/HelloWorld.h"
#include "shell/Sounds.h"

using namespace engine;
using namespace dressup;

namespace {
constexpr Vec2 kParked{50000, 50000};
constexpr int kBackgrounds = 3;
const char* const kPictureName = "Image_Save.png";
}  // namespace

void DressUpScene::Done_Method() {
    TapSound2();
    // Nothing waits for the ad.
    AdCall_Jni::showChartboostSmallInterstitial();
    for (int c : kOrder) CategoryButton[std::size_t(c)]->setPosition(at(kParked));
    for (Node* n : std::initializer_list<Node*>{HueSlider, Done, PageUp, PageDown}) n->setPosition(at(kParked));
    Panel.slideOut();
    Panel.parkThumbnails();
    Camera->setPosition(at(700, 800));
    Share->setPosition(at(590, 60));
    BackgroundButton->setPosition(at(700, 650));
    Next->setPosition(at(700, 500));
}

void DressUpScene::changeBackground() {
    playEffect("Velly_Sound.mp3");
    BackgroundNumber = BackgroundNumber % kBackgrounds + 1;
    Background->setTexture(numberedName("dressup_bg_", BackgroundNumber));
}

void DressUpScene::goHome() {
    TapSound2();
    Director::instance().replaceScene(HelloWorld::createScene(), 0.5f);
}

bool DressUpScene::capturePicture() {
    std::vector<Node*> hidden;
    for (int c : kOrder) hidden.push_back(CategoryButton[std::size_t(c)]);
    hidden.push_back(BackgroundButton);
    hidden.push_back(HueSlider);
    for (int i = 0; i < 4; ++i) hidden.push_back(menuItem(i));
    for (Node* n : {Camera, Share, Next}) hidden.push_back(n);
    for (Node* n : hidden) n->setVisible(false);
    // Whatever ends the capture, the player gets the buttons back.
    ScopeGuard showAgain([&hidden] {
        for (Node* n : hidden) n->setVisible(true);
    });

    TextureCache::instance().removeAll();
    // The picture has the scene's shape, whatever became of the window since.
    const Size shape = getScene()->builtSize();
    // Freed with the frame; never part of the scene.
    RenderTexture* canvas = RenderTexture::create(int(shape.width), int(shape.height));
    if (!canvas) return false;
    canvas->begin();
    canvas->drawNode(getScene());
    canvas->end();
    const Image picture = canvas->newImage();
    // A failure is logged where it happens; the caller must not hand the
    // host a picture that is not there.
    return savePicture(picture, FileUtils::instance().writableFile(kPictureName), false);
}

void DressUpScene::Camera_Method() {
    playEffect("Camera.mp3");
    if (capturePicture()) AdCall_Jni::SaveImageToJNI(true);
}

void DressUpScene::Share_Method() {
    playEffect("Click_2.mp3");
    if (capturePicture()) AdCall_Jni::ShareImageToJNI(true);
}
