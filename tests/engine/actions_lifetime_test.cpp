// Actions that outlive or remove their node: remove-self inside sequences,
// stopping all actions from inside a step, and nodes destroyed while
// actions are still held. Meant to run under AddressSanitizer.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A sprite that reports its destruction.
class Watched : public Sprite {
public:
    // The destructor writes through this pointer without a check, so the flag must be non-null and
    // must outlive the sprite.
    static Watched* create(bool* destroyed) {
        Watched* w = createInitialised<Watched>(std::string("watched.png"));
        w->destroyed_ = destroyed;
        return w;
    }
    ~Watched() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

// Stops every action of its node from inside its own step.
class StopAllOfTarget : public FiniteAction {
public:
    static StopAllOfTarget* create() { return autoreleased(new StopAllOfTarget()); }
    // Called while the action's own step is still running, so the list of actions is emptied under
    // whatever is stepping it.
    void update(float) override { target()->stopAllActions(); }
    StopAllOfTarget* clone() const override { return create(); }

private:
    // Zero duration makes it act in the one step that reaches it, so its place in a sequence fixes
    // the frame of the stop.
    StopAllOfTarget() : FiniteAction(0) {}
};

class ActionsLifetimeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }
    Watched* addWatched() {
        Watched* w = Watched::create(&destroyed_);
        scene_->addChild(w);
        return w;
    }
    Scene* scene_ = nullptr;
    bool destroyed_ = false;
};

TEST_F(ActionsLifetimeTest, RemoveSelfEndsTheNodeAndTheRestOfItsActions) {
    // The lambdas spell out Action* as their return type because a lambda converts to a plain
    // function pointer only when the return types match exactly.
    struct Case { const char* name; Action* (*make)(); };
    const Case cases[] = {
        {"sequence", [] () -> Action* {
             return Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), MoveBy::create(1, {100, 0})});
         }},
        {"repeated sequence", [] () -> Action* {
             return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
         }},
        {"sequence ending in it", [] () -> Action* {
             return Sequence::create(MoveBy::create(0.1f, {10, 0}), RemoveSelf::create());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        destroyed_ = false;
        Watched* w = addWatched();
        w->runAction(RotateBy::create(1, 90));  // runs before the removal
        w->runAction(k.make());
        w->runAction(FadeOut::create(1));  // would step after the removal
        frames(1);
        ASSERT_FALSE(destroyed_);
        // Six frames of 1/60 s make the 0.1 s that each case waits or moves before its removal.
        // The scene holds the last reference by then, so the sprite dies inside its own action's
        // step.
        frames(5);
        EXPECT_TRUE(destroyed_);
        EXPECT_TRUE(scene_->getChildren().empty());
        // By now w points at a destroyed sprite, so it may serve here as a lookup key but must not
        // be dereferenced.
        EXPECT_EQ(director().actionManager().countFor(w), 0);
        // One more second outlasts the 1 s rotate, move and fade; if one were still stepping, it
        // would touch freed memory.
        frames(60);
    }
}

TEST_F(ActionsLifetimeTest, NothingAfterRemoveSelfReachesTheNode) {
    // The Refs keep both sprites alive after their removal, so their state can still be read
    // below.
    Ref<Sprite> later = Sprite::create("later.png");
    Ref<Sprite> first = Sprite::create("first.png");
    scene_->addChild(later.get());
    scene_->addChild(first.get());
    later->setPosition(10, 10);
    // The two actions after the removal take no time, so a sequence that ran on would show it in
    // the same step: position (50, 50) and a flipped sprite.
    later->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), MoveTo::create(0, {50, 50}),
                                       FlipX::create(true)}));
    first->runAction(RepeatForever::create(Sequence::create(RemoveSelf::create(), FlipX::create(true))));
    frames(6);
    EXPECT_EQ(later->getParent(), nullptr);
    EXPECT_EQ(later->getPosition(), Vec2(10, 10));
    EXPECT_FALSE(later->isFlippedX());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(first->isFlippedX());
}

TEST_F(ActionsLifetimeTest, StoppingAllActionsInsideAStepStopsThemAll) {
    Watched* w = addWatched();
    w->setPosition(0, 0);
    w->runAction(MoveBy::create(1, {60, 0}));
    // The stop falls in the sixth frame. If the sequence carried on, the zero-length MoveTo would
    // put the sprite at (0, 60) at once.
    w->runAction(Sequence::create({DelayTime::create(0.1f), StopAllOfTarget::create(), MoveTo::create(0, {0, 60})}));
    w->runAction(RotateBy::create(1, 60));
    frames(6);
    EXPECT_EQ(w->getNumberOfRunningActions(), 0);
    // The earlier move made its step of the frame; the later rotation did not.
    EXPECT_NEAR(w->getPositionX(), 6, 1e-3);
    EXPECT_NEAR(w->getRotation(), 5, 1e-3);
    frames(60);
    EXPECT_NEAR(w->getPositionX(), 6, 1e-3);
    EXPECT_EQ(w->getPositionY(), 0);
    EXPECT_NEAR(w->getRotation(), 5, 1e-3);
}

TEST_F(ActionsLifetimeTest, HeldActionsLetGoOfADestroyedNodeAndCanRunAgain) {
    // Holding the actions lets them outlive the node, which is what makes their target pointers
    // readable after it is gone.
    Ref<FiniteAction> move = MoveBy::create(1, {60, 0});
    Ref<Action> loop = RepeatForever::create(Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.2f)));
    Ref<FiniteAction> swim = Animate::create(Animation::createNumbered("FS_Fish_%d.png", 1, 4, 0.2f, 2, true));
    Watched* w = addWatched();
    w->runAction(move.get());
    w->runAction(loop.get());
    w->runAction(swim.get());
    frames(10);
    w->removeFromParent();
    ASSERT_TRUE(destroyed_);
    EXPECT_EQ(move->target(), nullptr);
    EXPECT_EQ(loop->target(), nullptr);
    EXPECT_EQ(swim->target(), nullptr);
    frames(10);

    Sprite* other = Sprite::create("other.png");
    scene_->addChild(other);
    other->setPosition(0, 0);
    // The move was cut off after 10 frames. Reaching exactly 60 in the next 60 frames shows that
    // running it again starts it from the beginning.
    other->runAction(move.get());
    other->runAction(swim.get());
    frames(60);
    EXPECT_EQ(other->getPositionX(), 60);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1);
    // Together with the 60 frames above this makes 96 frames, or 1.6 s: four images of 0.2 s,
    // shown twice. After that the sprite is back to its own image.
    frames(36);
    EXPECT_EQ(other->getFileName(), "other.png");
}

}  // namespace
