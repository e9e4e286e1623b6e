// The home screen while the saved progress is locked at launch: play waits
// for the file without stalling a frame, so the map shows the player's
// levels, not a first launch's locks; a lock that outlasts the wait leaves
// the game playing on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/KeyValueStore.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "support/GameTest.h"
#include "support/StoreFiles.h"

using namespace engine;
using testing_support::HeldLock;
using testing_support::LockKind;

namespace {

struct HomeLockCase {
    const char* name;
    double lockedAfterTap;  // seconds the lock outlasts the tap on play
    bool mapShowsTheFile;
};

void PrintTo(const HomeLockCase& c, std::ostream* os) { *os << c.name; }

class HomeLockTest : public testing_support::GameTest, public testing::WithParamInterface<HomeLockCase> {
protected:
    void TearDown() override {
        KeyValueStore::instance().close();
        GameTest::TearDown();
    }
    // Levels 1 to 4 open in the file, which is then opened under a lock.
    void openLockedProgress() {
        KeyValueStore& store = KeyValueStore::instance();
        store.setInteger(kOneTimeLoadKey, 1);
        for (int level = 1; level <= 10; ++level) store.setInteger(unlockKey(level), level <= 4 ? 1 : 0);
        store.flush();
        store.close();
        lock = std::make_unique<HeldLock>(storePath(), LockKind::Exclusive);
        ASSERT_TRUE(lock->held());
        store.open(storePath());
        ASSERT_TRUE(store.loading());
    }
    std::unique_ptr<HeldLock> lock;

    static std::string shownImage(Level_Screen* map, int level) {
        return map->levelButton(level)->getNormalImage()->getFileName();
    }
};

TEST_P(HomeLockTest, PlayOpensTheMapOnceTheLockedProgressIsRead) {
    const HomeLockCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openLockedProgress());
    launch();
    seconds(2.5);
    const std::uint64_t tappedAt = director().frameCount();
    tapNode(findSprite(layer<HelloWorld>(), "mainscreen_play_btn.png"));
    EXPECT_EQ(trace.count("sound play Click_1.mp3"), 1) << "the tap is answered at once";

    for (int frame = 0; frame < c.lockedAfterTap * 60; ++frame) {
        frames(1);
        if (director().inTransition() || layer<Level_Screen>()) break;
    }
    const double waited = double(director().frameCount() - tappedAt) / 60;
    if (c.mapShowsTheFile) {
        EXPECT_EQ(layer<Level_Screen>(), nullptr) << "the map came before the file, " << waited << " s after play";
        EXPECT_FALSE(director().inTransition());
    }
    // A level won meanwhile, saved as its end saves it: the file's levels
    // and this one all stay open.
    KeyValueStore::instance().setInteger(unlockKey(5), 1);
    KeyValueStore::instance().flush();
    lock->release();
    seconds(0.5);
    settle();
    Level_Screen* map = layer<Level_Screen>();
    ASSERT_NE(map, nullptr) << "play led nowhere";
    EXPECT_EQ(hostCalls("showInterstitial"), 1);
    StoreValues saved{{kOneTimeLoadKey, 1}};
    for (int level = 1; level <= 10; ++level) saved[unlockKey(level)] = level <= 5 ? 1 : 0;
    EXPECT_EQ(testing_support::readStoreFile(storePath()), saved);
    for (int level = 2; level <= 6; ++level) {
        SCOPED_TRACE(level);
        const bool shownOpen = level <= 5 && c.mapShowsTheFile;
        EXPECT_EQ(shownImage(map, level), (shownOpen ? "Level_" : "Lock_Level_") + std::to_string(level) + ".png");
        // Read late, the file still opens its levels to the player's taps.
        EXPECT_EQ(*unlockFlag(level), level <= 5 ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, HomeLockTest,
                         testing::Values(HomeLockCase{"FreedWithinTheWait", 1.0, true},
                                         HomeLockCase{"HeldPastTheWait", 4.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
