/*
 * Prepares and drives a game scene under test on top of the engine fixture, then answers questions
 * about what it did. Each test gets a store file in its own temporary directory, and launching
 * goes through the native entry point. Later checks read three shared records: the trace, the
 * recording audio backend and the host bridge's call log.
 */
#include "support/GameTest.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/HostBridge.h"
#include "engine/base/KeyValueStore.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"

namespace testing_support {
using namespace engine;

// The base set-up must come first, because it creates the directory that storePath() names. The
// trace is cleared last, so lines logged while preparing don't count as the test's own.
void GameTest::SetUp() {
    EngineTest::SetUp();
    resetGameState();
    KeyValueStore::instance().open(storePath());
    trace.clear();
}

void GameTest::TearDown() {
    EngineTest::TearDown();
}

void GameTest::launch() { gameNativeEntry()->applicationDidFinishLaunching(); }

void GameTest::settle() {
    for (int i = 0; i < 120 && Director::instance().inTransition(); ++i) frames(1);
}

RecordingAudio& GameTest::audio() const { return *Audio::recording(); }

int GameTest::hostCalls(const std::string& method) const {
    int n = 0;
    for (const auto& c : HostBridge::instance().calls())
        if (c.method == method) ++n;
    return n;
}

std::string GameTest::storePath() const { return FileUtils::join(tempDir(), "store.sqlite3"); }

void GameTest::reopenStore() {
    KeyValueStore::instance().close();
    KeyValueStore::instance().open(storePath());
}

Sprite* GameTest::findSprite(Node* root, const std::string& image) {
    if (!root) return nullptr;
    if (auto* s = dynamic_cast<Sprite*>(root); s && s->getFileName() == image) return s;
    for (Node* c : root->getChildren())
        if (Sprite* found = findSprite(c, image)) return found;
    return nullptr;
}

Vec2 GameTest::centreOf(const Node* node) {
    Rect r = node->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

void GameTest::tapNode(const Node* node) {
    Vec2 c = centreOf(node);
    tap(c.x, c.y);
}

void GameTest::touchOnScreen(const Node* node) {
    const Size window = Director::instance().visibleSize();
    Rect r = node->getWorldBoundingBox();
    // Clamping moves the touch into the visible part: a box from -50 to 150 is touched at 75, not
    // at its centre 50.
    float x0 = std::max(r.minX(), 0.0f), x1 = std::min(r.maxX(), window.width);
    float y0 = std::max(r.minY(), 0.0f), y1 = std::min(r.maxY(), window.height);
    ASSERT_LT(x0, x1) << "off screen";
    ASSERT_LT(y0, y1) << "off screen";
    down((x0 + x1) / 2, (y0 + y1) / 2);
}

unsigned GameTest::lastEffectId(const std::string& file) const {
    // The trailing space stops a name from also matching a longer one that begins with it.
    auto plays = trace.matching("sound play " + file + " ");
    if (plays.empty()) return 0;
    const std::string& line = plays.back();
    return unsigned(std::stoul(line.substr(line.find("id=") + 3)));
}

GameTest::Leg GameTest::legOf(float at, float from, float to) {
    constexpr float kClose = 1e-3f;
    if (std::fabs(at - to) < kClose) return Leg::AtEnd;
    if (std::fabs(at - from) < kClose) return Leg::AtStart;
    // Dividing by the signed distance serves both directions: from 300 to 100, 350 gives -0.25
    // (BeforeStart) and 80 gives 1.1 (PastEnd).
    const float travelled = (at - from) / (to - from);
    if (travelled < 0) return Leg::BeforeStart;
    return travelled < 1 ? Leg::OnTheWay : Leg::PastEnd;
}

}  // namespace testing_support
