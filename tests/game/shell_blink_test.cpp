// The character blink's clock, in the make-up's and the dress-up's timings:
// the scene's close and open steps alternate for as long as the scene runs.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "shell/EyeBlink.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class EyeBlinkTest : public testing_support::GameTest {};

TEST_F(EyeBlinkTest, ClosesAndOpensOnTheSceneTimings) {
    struct Case {
        const char* name;
        BlinkTimes timing;
    } cases[] = {{"make-up", {0.5f, 0.3f, 3.0f}}, {"dress-up", {1.0f, 0.2f, 3.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();
        Scene* scene = Scene::create();
        director().runWithScene(scene);
        std::string steps;
        EyeBlink* blink = EyeBlink::start(scene, c.timing, [&] { steps += 'C'; }, [&] { steps += 'O'; });
        const BlinkTimes& t = c.timing;
        // Just before and just after each step, for two whole cycles.
        const float marks[] = {t.firstClose, t.firstClose + t.closed, t.firstClose + t.closed + t.open,
                               t.firstClose + 2 * t.closed + t.open, t.firstClose + 2 * t.closed + 2 * t.open};
        double now = 0;
        for (float mark : marks) {
            const std::string before = steps;
            seconds(mark - 1.0 / 60 - now);
            EXPECT_EQ(steps, before) << "early at " << mark;
            seconds(2.0 / 60);
            now = mark + 1.0 / 60;
            EXPECT_EQ(steps.size(), before.size() + 1) << "late at " << mark;
            EXPECT_EQ(blink->eyesClosed(), steps.back() == 'C');
        }
        EXPECT_EQ(steps, "COCOC");
        // It ends with its scene.
        director().replaceScene(Scene::create(), 0);
        frames(2);
        seconds(10);
        EXPECT_EQ(steps, "COCOC");
    }
}

}  // namespace
