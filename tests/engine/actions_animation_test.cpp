// Frame animations: numbered frame names, which frame shows when on the
// virtual clock, the last frame or the original picture at the end, and
// endless repetition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Gives each test a running scene, so that actions on its sprites advance with the virtual clock.
// at_ remembers the frames stepped through toFrame, which lets tests name absolute frames.
class AnimationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, before the scene and the director are used.
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }
    Sprite* addSprite(const std::string& file) {
        Sprite* s = Sprite::create(file);
        scene_->addChild(s);
        return s;
    }
    // Steps on to the given frame count since the start of the test.
    void toFrame(int frame) {
        // Only the difference is stepped, so samples must be in ascending order: going from 19 to
        // 35 runs 16 frames. Calling frames directly would leave at_ behind.
        frames(frame - at_);
        at_ = frame;
    }
    Scene* scene_ = nullptr;
    int at_ = 0;
};

// A pattern must hold one plain %d and no other conversion; even %02d, valid for printf, is
// refused. A refusal yields an animation without frames plus a log entry, while a range that runs
// backwards (4 to 3) yields no frames but isn't logged as refused.
TEST_F(AnimationTest, NumberedFramesTakeOnlyASingleIntegerConversion) {
    struct Case {
        const char* pattern;
        int first, last;
        std::vector<std::string> names;
        bool refused;
    };
    const Case cases[] = {
        {"Spa_Pimple_%d.png", 1, 5,
         {"Spa_Pimple_1.png", "Spa_Pimple_2.png", "Spa_Pimple_3.png", "Spa_Pimple_4.png", "Spa_Pimple_5.png"}, false},
        {"%d_LS_Bandage.png", 9, 10, {"9_LS_Bandage.png", "10_LS_Bandage.png"}, false},
        {"Fish_%d.png", 4, 3, {}, false},
        {"Fish_%s.png", 1, 2, {}, true},
        {"Fish_%d_%d.png", 1, 2, {}, true},
        {"Fish_%02d.png", 1, 2, {}, true},
        {"Fish_%n%d.png", 1, 2, {}, true},
        {"Fish_%", 1, 2, {}, true},
        {"Fish.png", 1, 2, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pattern);
        // A fresh capture for each case keeps an earlier refusal from counting for a later
        // pattern.
        LogCapture log;
        Animation* a = Animation::createNumbered(k.pattern, k.first, k.last, 0.2f, 1, false);
        EXPECT_EQ(a->frames(), k.names);
        EXPECT_EQ(log.contains("refused frame pattern"), k.refused);
    }
}

TEST_F(AnimationTest, PimpleFramesChangeOnTheFrameTheirTimeIsReached) {
    Sprite* pimple = addSprite("Spa_Pimple.png");
    Sprite* copy = addSprite("Spa_Pimple.png");
    // Held, so their frame can be read after they are done.
    Ref<Animate> pop = Animate::create(Animation::createNumbered("Spa_Pimple_%d.png", 1, 5, 0.3f, 1, false));
    // Cloned before either runs; the samples below check that original and clone keep step on two
    // separate sprites.
    Ref<Animate> popCopy = pop->clone();
    pimple->runAction(pop.get());
    copy->runAction(popCopy.get());
    // Five frames of 0.3 s, played once.
    EXPECT_EQ(pop->duration(), 1.5f);
    // Index -1 means no frame is showing: runAction alone doesn't put up the first one, the next
    // step does.
    EXPECT_EQ(pop->currentFrame(), -1);
    // 0.3 s is frame 18 of the virtual clock.
    struct Sample { int frame, index; };
    // The samples sit on both sides of a change: 17 and 18 for the second picture, 35 and 36 for
    // the third. The fifth starts at 4 * 18 = 72 and still shows at 89, one frame before the end.
    for (Sample k : {Sample{1, 0}, Sample{17, 0}, Sample{18, 1}, Sample{19, 1}, Sample{35, 1}, Sample{36, 2},
                     Sample{72, 4}, Sample{89, 4}}) {
        SCOPED_TRACE(k.frame);
        toFrame(k.frame);
        EXPECT_EQ(pop->currentFrame(), k.index);
        EXPECT_EQ(popCopy->currentFrame(), k.index);
        EXPECT_EQ(pimple->getFileName(), "Spa_Pimple_" + std::to_string(k.index + 1) + ".png");
        EXPECT_EQ(copy->getFileName(), pimple->getFileName());
    }
    toFrame(90);
    EXPECT_EQ(pimple->getNumberOfRunningActions(), 0);
    EXPECT_EQ(pop->currentFrame(), 4);
    // One second past the end, to show that nothing changes the picture later.
    toFrame(150);
    EXPECT_EQ(pimple->getFileName(), "Spa_Pimple_5.png") << "stays on the last frame";
}

TEST_F(AnimationTest, RestoringAnimationPutsBackThePictureItStartedWith) {
    Sprite* hair = addSprite("Hair_Dry.png");
    // A part of the picture rather than all of it, so that the test also notices if only the file
    // name is restored.
    hair->setTextureRect({10, 20, 40, 30});
    Ref<Animate> wet = Animate::create(Animation::createNumbered("HS_Hair_Anim_%d.png", 1, 3, 0.3f, 2, true));
    hair->runAction(wet.get());
    struct Sample { int frame, index; };
    // Two runs of three frames: 0.3 s each, 1.8 s in all.
    for (Sample k : {Sample{6, 0}, Sample{24, 1}, Sample{42, 2}, Sample{60, 0}, Sample{102, 2}}) {
        SCOPED_TRACE(k.frame);
        toFrame(k.frame);
        EXPECT_EQ(wet->currentFrame(), k.index);
        EXPECT_EQ(hair->getFileName(), "HS_Hair_Anim_" + std::to_string(k.index + 1) + ".png");
        // The 40 by 30 cut-out doesn't carry over to the animation's pictures.
        EXPECT_EQ(hair->getContentSize(), Size(128, 128));
    }
    // Two runs of 54 frames end at 108. File, cut-out and size all return, and the index goes back
    // to -1, whereas an animation that doesn't restore keeps its last index.
    toFrame(108);
    EXPECT_EQ(hair->getFileName(), "Hair_Dry.png");
    EXPECT_EQ(hair->getTextureRect(), Rect(10, 20, 40, 30));
    EXPECT_EQ(hair->getContentSize(), Size(40, 30));
    EXPECT_EQ(wet->currentFrame(), -1);
    EXPECT_EQ(hair->getNumberOfRunningActions(), 0);
}

TEST_F(AnimationTest, RepeatedAnimationKeepsItsBeatAcrossRuns) {
    // Each run plays four frames of 0.2 s twice: 1.6 s, then again.
    Sprite* fish = addSprite("FS_Fish_1.png");
    // The endless repeat keeps this action alive on the fish, so a plain pointer is enough to read
    // it. Its index changing shows that the repeat drives this very object and not a copy.
    Animate* swim = Animate::create(Animation::createNumbered("FS_Fish_%d.png", 1, 4, 0.2f, 2, false));
    fish->runAction(RepeatForever::create(swim));
    struct Sample { int frame, index; };
    // A picture lasts 12 frames, a pass 48 and a whole run 96. Frame 102 is thus 6 frames into the
    // second run (index 0), and 402 = 4 * 96 + 18 falls on index 1 of the fifth.
    for (Sample k : {Sample{6, 0}, Sample{18, 1}, Sample{42, 3}, Sample{54, 0}, Sample{90, 3},
                     Sample{102, 0}, Sample{126, 2}, Sample{402, 1}}) {
        SCOPED_TRACE(k.frame);
        toFrame(k.frame);
        EXPECT_EQ(swim->currentFrame(), k.index);
        EXPECT_EQ(fish->getFileName(), "FS_Fish_" + std::to_string(k.index + 1) + ".png");
    }
}

TEST_F(AnimationTest, NothingToShowFinishesWithoutTouchingTheNode) {
    Sprite* bandage = addSprite("LS_Bandage.png");
    // The refused %s pattern leaves no frames, so the action is over after one step and the
    // picture stays.
    bandage->runAction(Animate::create(Animation::createNumbered("LS_Bandage_%s.png", 1, 3, 0.3f, 1, true)));
    frames(1);
    EXPECT_EQ(bandage->getNumberOfRunningActions(), 0);
    EXPECT_EQ(bandage->getFileName(), "LS_Bandage.png");

    Node* plain = Node::create();
    scene_->addChild(plain);
    // A plain node has no picture to change, yet the action keeps its full length: 3 * 18 = 54
    // frames, still running after 53 and gone one later.
    plain->runAction(Animate::create(Animation::createNumbered("LS_Bandage_%d.png", 1, 3, 0.3f, 1, true)));
    frames(53);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

}  // namespace
