// Timed actions on the virtual clock: values along the way and exactly at
// the end, stacking of relative actions, and time handed across the
// boundaries of sequences and repeats.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

using Reading = std::vector<float>;

// These readers share one signature, so a single table can check values of one or two components.
Reading position(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
Reading scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
Reading rotation(const Node& n) { return {n.getRotation()}; }
Reading opacity(const Node& n) { return {float(n.getOpacity())}; }

class ActionsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        freshScene();
    }
    // Resetting the director first keeps actions of an earlier case out of the next one. Sprites
    // made before the call belong to the old scene and must not be used after it.
    void freshScene() {
        director().reset();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }
    Sprite* addSprite() {
        Sprite* s = Sprite::create("thing.png");
        scene_->addChild(s);
        return s;
    }
    Scene* scene_ = nullptr;
};

// Quarter values follow from the start state. ScaleBy 3 multiplies, so scale 2 heads for 6 and
// passes 2 + 4 * 0.25 = 3. JumpTo adds 40 * 4 * 0.25 * 0.75 = 30 to the straight line, while two
// hops put the quarter at the top of the first, 40 up. FadeIn passes 138.75, read as 139.
TEST_F(ActionsTest, EveryActionAndEaseAtStartQuarterAndEnd) {
    struct Case {
        const char* name;
        // std::function accepts lambdas that return different action types, as long as each
        // pointer converts to FiniteAction*.
        std::function<FiniteAction*()> make;
        Reading (*read)(const Node&);
        Reading start, quarter, end;
    };
    // All last 1 s on a node at (100, 200), scale 2, rotation 30, opacity 100.
    const std::vector<Case> cases = {
        // 0.3 is where start + (end - start) * 1 misses the end in floats.
        {"MoveTo", [] { return MoveTo::create(1, {300, 0.3f}); }, position, {100, 200}, {150, 150.075f}, {300, 0.3f}},
        {"MoveBy", [] { return MoveBy::create(1, {80, -40}); }, position, {100, 200}, {120, 190}, {180, 160}},
        {"JumpTo one hop", [] { return JumpTo::create(1, {300, 100}, 40, 1); }, position,
         {100, 200}, {150, 175 + 30}, {300, 100}},
        {"JumpBy two hops", [] { return JumpBy::create(1, {100, 0}, 40, 2); }, position,
         {100, 200}, {125, 240}, {200, 200}},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); }, scale, {2, 2}, {2.25f, 2.25f}, {3, 3}},
        {"ScaleTo per axis", [] { return ScaleTo::create(1, 1, 4); }, scale, {2, 2}, {1.75f, 2.5f}, {1, 4}},
        {"ScaleBy", [] { return ScaleBy::create(1, 3); }, scale, {2, 2}, {3, 3}, {6, 6}},
        {"ScaleBy to nothing", [] { return ScaleBy::create(1, 0.5f, 0); }, scale, {2, 2}, {1.75f, 1.5f}, {1, 0}},
        {"RotateTo", [] { return RotateTo::create(1, 90); }, rotation, {30}, {45}, {90}},
        {"RotateBy full turn", [] { return RotateBy::create(1, 360); }, rotation, {30}, {120}, {390}},
        {"FadeTo", [] { return FadeTo::create(1, 200); }, opacity, {100}, {125}, {200}},
        {"FadeIn", [] { return FadeIn::create(1); }, opacity, {100}, {139}, {255}},
        {"FadeOut", [] { return FadeOut::create(1); }, opacity, {100}, {75}, {0}},
        {"DelayTime", [] { return DelayTime::create(1); }, position, {100, 200}, {100, 200}, {100, 200}},
        {"Sequence", [] { return Sequence::create(MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.5f, {0, 40})); },
         position, {100, 200}, {120, 200}, {140, 240}},
        {"EaseBackOut", [] { return EaseBackOut::create(MoveBy::create(1, {100, 0})); }, position,
         {100, 200}, {181.74097f, 200}, {200, 200}},
        {"EaseBackInOut", [] { return EaseBackInOut::create(MoveBy::create(1, {100, 0})); }, position,
         {100, 200}, {90.031815f, 200}, {200, 200}},
        {"EaseSineIn", [] { return EaseSineIn::create(MoveBy::create(1, {100, 0})); }, position,
         {100, 200}, {107.612047f, 200}, {200, 200}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        freshScene();
        // The original on one node, its clone on another: both must agree.
        Sprite* nodes[2] = {addSprite(), addSprite()};
        for (Sprite* n : nodes) {
            n->setPosition(100, 200);
            n->setScale(2);
            n->setRotation(30);
            n->setOpacity(100);
        }
        FiniteAction* original = k.make();
        nodes[0]->runAction(original);
        // The clone is taken after the original has started, so it must carry the settings of the
        // action but none of its progress.
        nodes[1]->runAction(original->clone());
        for (Sprite* n : nodes) EXPECT_EQ(k.read(*n), k.start) << "moved before its first step";
        // 15 frames of 1/60 s are a quarter of the one-second duration.
        frames(15);
        for (Sprite* n : nodes) {
            Reading got = k.read(*n);
            // Stops the test before the loop could index past the shorter of the two readings.
            ASSERT_EQ(got.size(), k.quarter.size());
            for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], k.quarter[i], 1e-3) << "component " << i;
        }
        frames(45);
        for (Sprite* n : nodes) {
            // Compared without tolerance, unlike the quarter: the last step has to write the end
            // value itself, not the result of an interpolation. The action must also be gone in
            // that same step.
            EXPECT_EQ(k.read(*n), k.end) << "not exact at the end";
            EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        }
        // Frames past the end must not write to the node again.
        frames(10);
        EXPECT_EQ(k.read(*nodes[0]), k.end);
    }
}

// Wrapping the move in a sequence or an endless repeat must not delay the reading of its start, so
// all three makers expect the same result.
TEST_F(ActionsTest, AbsoluteActionsReadTheirStartWhenRunNotAtTheirFirstStep) {
    const std::vector<std::function<Action*()>> makers = {
        [] { return MoveTo::create(1, {100, 0}); },
        [] { return Sequence::create(MoveTo::create(1, {100, 0}), DelayTime::create(1)); },
        [] { return RepeatForever::create(MoveTo::create(1, {100, 0})); },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        SCOPED_TRACE(i);
        Sprite* s = addSprite();
        s->setPosition(0, 0);
        s->runAction(makers[i]());
        s->setPosition(50, 0);  // too late: the action already took its start
        frames(15);
        // A quarter of the way from 0 to 100 is 25. Had the start been read at the first step, the
        // sprite would be at 50 + 50 * 0.25 = 62.5.
        EXPECT_NEAR(s->getPositionX(), 25, 1e-3);
    }
}

TEST_F(ActionsTest, OverlappingWigglesReturnToTheFormerRotation) {
    // The turns add up to zero, 10 - 20 + 10, so any number of overlapping wiggles should cancel
    // out as long as each adds its own change instead of writing an absolute angle.
    auto wiggle = [] {
        return Sequence::create(RotateBy::create(0.1f, 10), RotateBy::create(0.1f, -20), RotateBy::create(0.1f, 10));
    };
    Sprite* alone = addSprite();
    Sprite* twice = addSprite();
    alone->setRotation(15);
    twice->setRotation(15);
    alone->runAction(wiggle());
    twice->runAction(wiggle());
    frames(4);
    twice->runAction(wiggle());
    frames(8);
    // After 12 frames the first wiggle stands at -10 and the second, 8 frames in, at about +3.3,
    // which gives roughly 8.3 instead of 15.
    EXPECT_NE(twice->getRotation(), 15) << "the wiggles should be under way";
    frames(30);
    EXPECT_EQ(alone->getRotation(), 15);
    // Interleaved float additions may round differently from a single run, hence a tolerance here
    // and none for the sprite that wiggled alone.
    EXPECT_NEAR(twice->getRotation(), 15, 1e-4);
}

TEST_F(ActionsTest, RelativeActionsKeepOutsideChanges) {
    Sprite* s = addSprite();
    s->setPosition(100, 100);
    s->setScale(1);
    s->setRotation(0);
    s->runAction(MoveBy::create(1, {60, 0}));
    s->runAction(RotateBy::create(1, 90));
    s->runAction(ScaleBy::create(1, 3));
    s->runAction(ScaleBy::create(1, 2));  // stacks with the other: x6 in all
    frames(30);
    // Half way, the move has brought x to 130. The 50 added to y has to survive the second half,
    // which ends at (160, 150).
    s->setPosition(s->getPositionX(), s->getPositionY() + 50);
    s->setRotation(s->getRotation() + 100);
    // Scaling composes by factors, so the outside half stays in the product: 1 * 3 * 2 * 0.5 = 3.
    // Likewise the rotation ends at 90 + 100 = 190.
    s->setScale(s->getScale() * 0.5f);
    frames(30);
    EXPECT_NEAR(s->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(s->getPositionY(), 150, 1e-3);
    EXPECT_NEAR(s->getRotation(), 190, 1e-3);
    EXPECT_NEAR(s->getScale(), 3, 1e-4);
}

// The hop is applied as changes to the current position and not as a path from a remembered start,
// so the arrow is never pulled back to (100, 100).
TEST_F(ActionsTest, JumpingArrowStaysWhereCodeMovesIt) {
    Sprite* arrow = addSprite();
    arrow->setPosition(100, 100);
    arrow->runAction(RepeatForever::create(JumpBy::create(0.8f, {0, 0}, 15, 1)));
    frames(12);  // a quarter hop: lifted by 15 * 4 * 0.25 * 0.75
    EXPECT_NEAR(arrow->getPositionY(), 111.25f, 1e-3);
    arrow->setPosition(300, 500);
    frames(36);  // the hop lands 11.25 below where it was put, then hops on from there
    EXPECT_NEAR(arrow->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(arrow->getPositionY(), 488.75f, 1e-3);
    // 24 frames are 0.4 s, half of the 0.8 s hop, so the arrow is at its full height of 15.
    frames(24);
    EXPECT_NEAR(arrow->getPositionY(), 488.75f + 15, 1e-3);
    frames(24);
    EXPECT_NEAR(arrow->getPositionY(), 488.75f, 1e-3);
}

TEST_F(ActionsTest, RepeatForeverCarriesTheOvershootIntoTheNextLoop) {
    // 0.39 s is no whole number of frames: every loop ends inside a step.
    Sprite* s = addSprite();
    s->setPosition(0, 0);
    s->runAction(RepeatForever::create(MoveBy::create(0.39f, {39, 0})));
    frames(60);
    // The speed is 100 units per second, so one second must give 100: two loops of 39 plus 0.22 s
    // of the third. If each loop dropped its overshoot, both would last 24 whole frames and the
    // sprite would be at 78 + 20 = 98.
    EXPECT_NEAR(s->getPositionX(), 100, 1e-3);
    frames(60);
    EXPECT_NEAR(s->getPositionX(), 200, 1e-3);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1);
}

TEST_F(ActionsTest, SequenceHandsLeftoverTimeToTheNextAction) {
    Sprite* s = addSprite();
    s->setPosition(0, 0);
    s->runAction(Sequence::create({MoveBy::create(0.11f, {11, 0}), FlipX::create(true),
                                   MoveBy::create(0.5f, {0, 50})}));
    frames(6);
    // Six frames are 0.1 s of the 0.11 s move, so 10 of its 11 units are done and the flip has not
    // been reached.
    EXPECT_NEAR(s->getPositionX(), 10, 1e-3);
    EXPECT_FALSE(s->isFlippedX());
    frames(1);  // 0.1167 s: the first move ends 0.0067 s into this step
    EXPECT_EQ(s->getPositionX(), 11);
    EXPECT_TRUE(s->isFlippedX());
    // The third action gets what is left of the step, 7/60 - 0.11 = 0.0067 s, and so has already
    // risen by about 0.67 in the frame that ended the first.
    EXPECT_NEAR(s->getPositionY(), 50 * (7.0 / 60 - 0.11) / 0.5, 1e-3);
    frames(30);
    EXPECT_EQ(s->getPosition(), Vec2(11, 50));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ZeroDurationActionsActInTheStepThatReachesThem) {
    // A glide with a jump back, as a pointing hand runs it.
    Sprite* hand = addSprite();
    hand->setPosition(0, 0);
    // The glide covers one unit a frame, 120 units in 120 frames. The jump back has no frame of
    // its own, so the loop stays exactly 2 s long.
    hand->runAction(RepeatForever::create(Sequence::create(MoveTo::create(2, {120, 0}), MoveTo::create(0, {0, 0}))));
    frames(119);
    EXPECT_NEAR(hand->getPositionX(), 119, 1e-3);
    frames(1);
    EXPECT_EQ(hand->getPositionX(), 0) << "the jump back belongs to the step that ends the glide";
    frames(1);
    // The second loop glides from 0 again, so its MoveTo must read its start after the jump back
    // and not before.
    EXPECT_NEAR(hand->getPositionX(), 1, 1e-3);

    // A loop of zero length runs once a step rather than without end.
    Sprite* blink = addSprite();
    blink->runAction(RepeatForever::create(Sequence::create(FlipX::create(true), FlipX::create(false))));
    frames(3);
    // A full pass ends on the second flip, so the sprite is unflipped after each step.
    EXPECT_FALSE(blink->isFlippedX());
    EXPECT_EQ(blink->getNumberOfRunningActions(), 1);

    // A swim loop turning round at both ends; a plain node ignores the flips.
    auto swim = [] {
        return RepeatForever::create(Sequence::create({MoveTo::create(0.5f, {50, 0}), FlipX::create(true),
                                                       MoveTo::create(0.5f, {0, 0}), FlipX::create(false)}));
    };
    Sprite* fish = addSprite();
    Node* plain = Node::create();
    scene_->addChild(plain);
    fish->setPosition(0, 0);
    fish->runAction(swim());
    plain->runAction(swim());
    struct Sample { int frames; bool flipped; float x; };
    // One loop lasts 60 frames. After 29 frames the fish is at 29/30 * 50 = 48.333; the 30th frame
    // brings both the turning point and the flip, and the way back mirrors this. The last sample
    // checks that the next loop starts without losing a frame.
    for (Sample k : {Sample{29, false, 48.333f}, Sample{1, true, 50}, Sample{29, true, 1.667f},
                     Sample{1, false, 0}, Sample{1, false, 1.667f}}) {
        frames(k.frames);
        EXPECT_EQ(fish->isFlippedX(), k.flipped);
        EXPECT_NEAR(fish->getPositionX(), k.x, 1e-3);
        EXPECT_NEAR(plain->getPositionX(), k.x, 1e-3);
    }
}

TEST_F(ActionsTest, LaterStartedFadeWritesLast) {
    Sprite* s = addSprite();
    s->runAction(FadeTo::create(1, 0));
    frames(15);
    s->runAction(FadeTo::create(0.5f, 255));
    // The later fade starts from the opacity that the earlier one has reached, so from here on the
    // readings may only rise.
    int before = s->getOpacity();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // Both fades write in each of these steps. If the earlier one wrote last, its falling
        // value would be read here and break the rise.
        EXPECT_GE(s->getOpacity(), before) << "the earlier fade showed through at step " << i;
        before = s->getOpacity();
    }
    EXPECT_EQ(s->getOpacity(), 255);
    // Only the earlier fade is left; it writes alone until its own end.
    frames(15);
    // The earlier fade began 15 frames before the later one and lasts 60, so its last step is the
    // 60th frame overall: 15 + 30 + 15.
    EXPECT_EQ(s->getOpacity(), 0);
}

}  // namespace
