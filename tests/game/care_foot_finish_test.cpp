// Level 2's last steps driven headless: the towel's drops, the shiner and
// polish coats on ten toes, and the one save of level 3.
#include <gtest/gtest.h>

#include "engine/base/KeyValueStore.h"
#include "foot_spa_fixture.h"
#include "shell/GameState.h"
#include "shell/Level_Screen.h"

using namespace engine;

namespace {

class FootFinishTest : public foot_test::FootSpaTest {
protected:
    void SetUp() override {
        FootSpaTest::SetUp();
        washFeet();
        cutNails();
        scrubNails();
        fishBath();
        flowerBath();
        ASSERT_EQ(foot->towelReady(), 1);
    }
    int tagged(int tag) const {
        int n = 0;
        for (int k = 1; k <= 10; ++k) n += foot->coats().tag(k) == tag ? 1 : 0;
        return n;
    }
};

TEST_F(FootFinishTest, TowelDriesTwoDropsAtOnceAndReleasingKeepsTheirProgress) {
    pick(foot->towelDesk());
    EXPECT_EQ(foot->activeTool(), 60);
    EXPECT_EQ(trace.count("sound play Spa_Towel.mp3"), 1);
    EXPECT_TRUE(foot->towelHeld()->isVisible());
    stroke(dropsMiddle(1, 2), 40);
    EXPECT_EQ(foot->towelDrop(1)->getOpacity(), 135);
    EXPECT_EQ(foot->towelDrop(2)->getOpacity(), 135);
    EXPECT_EQ(foot->towelDrop(3)->getOpacity(), 255);
    // Released early: the arrow and the towel's pulse come back.
    lift();
    EXPECT_FALSE(foot->towelHeld()->isVisible());
    EXPECT_EQ(foot->towelHeld()->getPosition(), design(2000, 2000));
    expectArrowAt(design(200, 200));
    seconds(0.3);
    EXPECT_GT(foot->towelDesk()->getScaleX(), kSx);
    EXPECT_EQ(foot->towelDrop(1)->getOpacity(), 135);

    pick(foot->towelDesk());
    stroke(dropsMiddle(1, 2), 44);
    EXPECT_EQ(foot->towelDrop(1)->getOpacity(), 3);
    EXPECT_EQ(foot->towelDropDry(1), 1);
    EXPECT_EQ(foot->towelDropDry(2), 1);
    EXPECT_EQ(trace.count("sound play Necklace_Sound.mp3"), 2);
    // Rubbed on past 3, a drop goes to 0 and stays there.
    stroke(dropsMiddle(1, 2), 3);
    EXPECT_EQ(foot->towelDrop(2)->getOpacity(), 0);
    EXPECT_EQ(foot->towelReady(), 1);
    stroke(dropsMiddle(3, 4), 84);
    // The fourth drop ends the step on the next frame, finger still down.
    EXPECT_EQ(foot->careStep(), 5);
    frames(1);
    EXPECT_EQ(foot->towelReady(), 100);
    EXPECT_EQ(foot->careStep(), 6);
    EXPECT_EQ(foot->activeTool(), 0);
    EXPECT_FALSE(foot->towelHeld()->isVisible());
    expectArrowAt(design(384, 200));
    EXPECT_EQ(foot->sparkle()->getPosition(), design(384, 512));
    stroke(dropsMiddle(3, 4), 2);
    lift();
    pick(foot->towelDesk());
    EXPECT_EQ(foot->activeTool(), 0);
    lift();
}

TEST_F(FootFinishTest, ShinerThenPolishOnTenToesAndTheLevelSavesOnce) {
    dryFeet();
    ASSERT_EQ(foot->careStep(), 6);
    // The polish does nothing before every toe is shined.
    pick(foot->polishDesk());
    EXPECT_EQ(foot->activeTool(), 0);
    lift();

    pick(foot->shinerDesk());
    EXPECT_EQ(foot->activeTool(), 6);
    EXPECT_EQ(trace.count("sound play Shiner_S.mp3"), 1);
    // The hit dot is 150 above the finger.
    Vec2 f = fingerFor(foot->toeDot(10)->getPosition(), {0, 150});
    move(f.x, f.y);
    EXPECT_FALSE(foot->shinerDesk()->isVisible());
    EXPECT_EQ(foot->coats().tag(10), 2);
    int shined = tagged(2);
    EXPECT_EQ(trace.count("sound play Earring_Sound.mp3"), 6 + shined);  // six after the scrubbed nails
    move(f.x + 1, f.y);
    EXPECT_EQ(tagged(2), shined);
    lift();
    EXPECT_TRUE(foot->shinerDesk()->isVisible());
    EXPECT_TRUE(foot->hintArrow()->isVisible());
    EXPECT_EQ(foot->careStep(), 6);
    seconds(1.0);
    EXPECT_EQ(foot->toeShiner(10)->getOpacity(), 255);

    coatToes(foot->shinerDesk(), 150);
    EXPECT_EQ(tagged(2), 10);
    EXPECT_EQ(foot->careStep(), 7);
    expectArrowAt(design(550, 200));
    EXPECT_EQ(foot->shinerHeld()->getPosition(), design(50000, 50000));
    seconds(0.3);
    EXPECT_GT(foot->polishDesk()->getScaleX(), kSx);

    // Either the bottle or the brush picks the polish; the brush hides.
    pick(foot->polishBottle());
    EXPECT_EQ(foot->activeTool(), 7);
    f = fingerFor(foot->toeDot(1)->getPosition(), {0, 100});
    move(f.x, f.y);
    EXPECT_FALSE(foot->polishDesk()->isVisible());
    EXPECT_TRUE(foot->polishBottle()->isVisible());
    EXPECT_EQ(foot->coats().tag(1), 3);
    lift();
    coatToes(foot->polishDesk(), 100);
    EXPECT_EQ(tagged(3), 10);
    EXPECT_EQ(foot->careStep(), 0);
    EXPECT_FALSE(foot->hintArrow()->isVisible());
    EXPECT_TRUE(foot->polishDesk()->isVisible());
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_3_KEY"), 0);

    // 1 s later: the sound, the next button, the save with its flush.
    seconds(1.05);
    EXPECT_EQ(trace.count("sound play Well_Done.mp3"), 1);
    EXPECT_EQ(UNLOCK_LVL_3, 1);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_3_KEY 1"), 1);
    EXPECT_EQ(trace.lines().back(), "store flush");
    seconds(1.0);
    EXPECT_EQ(foot->nextButton()->getPosition(), design(700, 800));
    // Nothing answers now but the next button, which fades to the map and
    // then plays its tap sound, with no press effect.
    for (const Sprite* tool : {foot->shinerDesk(), foot->polishDesk(), foot->towelDesk()}) {
        pick(tool);
        EXPECT_EQ(foot->activeTool(), 0);
        lift();
    }
    trace.clear();
    tapNode(foot->nextButton());
    ASSERT_GE(trace.lines().size(), 1u);
    EXPECT_EQ(trace.count("sound play Tap_Sound.mp3"), 1);
    settle();
    EXPECT_NE(layer<Level_Screen>(), nullptr);
    EXPECT_EQ(trace.count("store set UNLOCK_LVL_3_KEY"), 0);
    reopenStore();
    EXPECT_EQ(KeyValueStore::instance().getInteger("UNLOCK_LVL_3_KEY"), 1);
}

TEST_F(FootFinishTest, ShiningTheTenthToePutsTheShinerBackWithTheFingerDown) {
    dryFeet();
    pick(foot->shinerDesk());
    for (int k = 1; k <= 10; ++k) {
        Vec2 f = fingerFor(foot->toeDot(k)->getPosition(), {0, 150});
        move(f.x, f.y);
    }
    EXPECT_EQ(foot->activeTool(), 0);
    EXPECT_TRUE(foot->shinerDesk()->isVisible());
    // The rest of that touch does nothing, its end included.
    move(300, 500);
    EXPECT_EQ(foot->shinerHeld()->getPosition(), design(50000, 50000));
    lift();
    EXPECT_EQ(foot->careStep(), 7);
}

}  // namespace
