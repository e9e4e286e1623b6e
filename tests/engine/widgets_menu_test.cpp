// Menu of image items: which item a touch hits, what falls through, the
// pressed look while held and when the callback runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "support/Backdrop.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::Backdrop;

namespace {

// Placeholder images are 128 x 128; the menu's origin is the visible centre
// (288, 512) for the fixture's 576 x 1024 window.
constexpr Vec2 kCentre{288, 512};

// Drives a menu with simulated touches and checks which item reacts. The menu lies on a Backdrop
// that counts the touches reaching it, so every tap leaves two traces: the names that item
// callbacks push into fired, and the backdrop's began and ended counts, which show whether the
// touch was swallowed or fell through. addItem() places items relative to the menu's origin, and
// tapAt() takes points in that same frame. Tests that loop over cases must reset this shared state
// at the start of each pass.
class MenuTest : public testing_support::EngineTest {
protected:
    Backdrop* backdrop = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> fired;

    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        backdrop = Backdrop::create();
        scene->addChild(backdrop);
        menu = Menu::create();
        backdrop->addChild(menu, 1000);
        director().runWithScene(scene);
    }
    MenuItemImage* addItem(const std::string& name, Vec2 place) {
        // The name is captured by copy, since the callback runs long after the reference parameter
        // has gone.
        auto* item = MenuItemImage::create(name + ".png", name + "_on.png",
                                           [this, name](Node*) { fired.push_back(name); });
        item->setPosition(place);
        menu->addChild(item);
        return item;
    }
    void tapAt(Vec2 p) { tap(kCentre.x + p.x, kCentre.y + p.y); }
};

TEST_F(MenuTest, SitsAtTheVisibleCentreAndPlacesItemsRelativeToIt) {
    EXPECT_EQ(menu->getPosition(), kCentre);
    EXPECT_EQ(menu->getContentSize(), director().visibleSize());
    MenuItemImage* item = addItem("home", {-100, 60});
    item->setScale(0.5f, 2);
    // A 128 image scaled by (0.5, 2) is 64 x 256, so its lower left corner lies 32 left of and 128
    // below the item's centre.
    EXPECT_EQ(item->getWorldBoundingBox(), Rect(288 - 100 - 32, 512 + 60 - 128, 64, 256));
    // 120 above the centre is beyond the unscaled half height of 64 but within the scaled 128.
    tapAt({-100, 60 + 120});  // inside only thanks to the y scale
    EXPECT_EQ(fired, std::vector<std::string>{"home"});
}

TEST_F(MenuTest, OverlappingItemsTheTopmostWinsAndSwallows) {
    struct Case {
        const char* name;
        int lowerZ, upperZ;
        const char* expected;
    } cases[] = {
        {"later arrival on top", 0, 0, "upper"},
        {"higher z on top", 5, 0, "lower"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu->removeAllChildren();
        fired.clear();
        backdrop->began = 0;
        addItem("lower", {0, 0})->setLocalZOrder(c.lowerZ);
        addItem("upper", {40, 0})->setLocalZOrder(c.upperZ);
        // The items span x -64..64 and -24..104, so x 20 lies on both and only the stacking order
        // can decide.
        tapAt({20, 0});
        EXPECT_EQ(fired, std::vector<std::string>{c.expected});
        EXPECT_EQ(backdrop->began, 0);
    }
}

TEST_F(MenuTest, UntouchableItemsLetTheTouchFallThrough) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because none of the lambdas below captures anything.
        void (*spoil)(MenuItemImage*, Menu*);
    } cases[] = {
        {"disabled", [](MenuItemImage* i, Menu*) { i->setEnabled(false); }},
        {"hidden", [](MenuItemImage* i, Menu*) { i->setVisible(false); }},
        {"menu hidden", [](MenuItemImage*, Menu* m) { m->setVisible(false); }},
        {"menu disabled", [](MenuItemImage*, Menu* m) { m->setEnabled(false); }},
        {"scaled to nothing", [](MenuItemImage* i, Menu*) { i->setScale(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu->removeAllChildren();
        // The two menu cases leave the menu hidden or disabled, which would spoil the cases after
        // them.
        menu->setVisible(true);
        menu->setEnabled(true);
        fired.clear();
        backdrop->began = backdrop->ended = 0;
        MenuItemImage* item = addItem("sound", {0, 0});
        c.spoil(item, menu);
        tapAt({0, 0});
        EXPECT_TRUE(fired.empty());
        // The screen below must get the whole touch, its end as well as its start.
        EXPECT_EQ(backdrop->began, 1);
        EXPECT_EQ(backdrop->ended, 1);
    }
}

TEST_F(MenuTest, DisabledTopItemPassesTheTouchToTheItemBelow) {
    addItem("lower", {0, 0});
    addItem("upper", {40, 0})->setEnabled(false);
    tapAt({20, 0});
    EXPECT_EQ(fired, std::vector<std::string>{"lower"});
    // Only the disabled item is skipped; the one below still swallows the touch.
    EXPECT_EQ(backdrop->began, 0);
}

TEST_F(MenuTest, PressedImageWhileHeldAndCallbackOnlyOnReleaseOverTheItem) {
    MenuItemImage* item = addItem("settings", {0, 0});
    // Looks at both images, so a state showing both or neither does not count as pressed.
    auto pressedShown = [item] {
        return item->getSelectedImage()->isVisible() && !item->getNormalImage()->isVisible();
    };
    down(kCentre.x, kCentre.y);
    EXPECT_TRUE(pressedShown());
    EXPECT_TRUE(fired.empty()) << "fires at the end, not at the start";
    // 100 is past the item's half width of 64, but the touch stays with the item and can press it
    // again on return.
    move(kCentre.x + 100, kCentre.y);  // off the item
    EXPECT_FALSE(pressedShown());
    move(kCentre.x + 10, kCentre.y);  // back on it
    EXPECT_TRUE(pressedShown());
    up(kCentre.x + 10, kCentre.y);
    EXPECT_EQ(fired, std::vector<std::string>{"settings"});
    EXPECT_FALSE(pressedShown());

    fired.clear();
    down(kCentre.x, kCentre.y);
    // No move comes before this release, so the position of the release itself has to decide.
    up(kCentre.x + 100, kCentre.y);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(pressedShown());
    EXPECT_EQ(backdrop->began, 0) << "a touch that began on an item is the menu's";
}

TEST_F(MenuTest, CallbackGetsTheItemAsSenderAndItemDisabledMidPressDoesNotFire) {
    Node* sender = nullptr;
    MenuItemImage* item = addItem("restart", {0, 0});
    item->setTag(1004);
    item->setCallback([&](Node* s) { sender = s; });
    tapAt({0, 0});
    // Has to stop the test on failure, because the next line dereferences sender.
    ASSERT_EQ(sender, item);
    EXPECT_EQ(sender->getTag(), 1004);

    sender = nullptr;
    down(kCentre.x, kCentre.y);
    // Disabling drops the pressed look at once, and the release that follows finds nothing to
    // fire.
    item->setEnabled(false);
    EXPECT_FALSE(item->isSelected());
    up(kCentre.x, kCentre.y);
    EXPECT_EQ(sender, nullptr);
}

TEST_F(MenuTest, SwappingTheNormalImageKeepsThePressedOne) {
    // Both states start from the same file, so a swap that touched the pressed image too would
    // show in its file name.
    MenuItemImage* item = MenuItemImage::create("music_on.png", "music_on.png");
    menu->addChild(item);
    item->setNormalImage("music_off.png");
    EXPECT_EQ(item->getNormalImage()->getFileName(), "music_off.png");
    EXPECT_EQ(item->getSelectedImage()->getFileName(), "music_on.png");
}

TEST_F(MenuTest, CallbackMayTearDownTheMenuAndReplaceTheScene) {
    MenuItemImage* item = addItem("home", {0, 0});
    item->setCallback([this](Node*) {
        // Detaches the item whose callback is running. The next line still reads the captured
        // this, so the callback has to outlive the removal.
        menu->removeFromParent();
        director().replaceScene(Scene::create(), 0.5f);
    });
    tapAt({0, 0});
    // 40 frames are two thirds of a second, enough to finish the 0.5 s fade. The old scene held
    // the backdrop, so an empty running scene must be the new one.
    frames(40);
    EXPECT_EQ(director().runningScene()->getChildren().size(), 0u);
}

}  // namespace
