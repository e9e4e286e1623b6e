// Level 2 driven headless: what the scene builds, the chain's order, the
// soap and shower ramps and the work loops they start and stop.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Texture.h"
#include "foot_spa_fixture.h"
#include "shell/GameState.h"

using namespace engine;

namespace {

using foot_test::FootSpaTest;

// Compares the freshly built scene with a table of expected places, then runs it briefly to see
// that the idle motions have started.
TEST_F(FootSpaTest, BuildPlacesTheFeetToolsAndPropsOutOfSight) {
    // A fresh scene, read before any action has moved a sprite.
    director().runWithScene(Foot_Spa::createScene());
    // The fixture's pointer belongs to the scene just replaced, so it must be read again before
    // any check.
    foot = layer<Foot_Spa>();
    // One sprite's expected state. The position is kept in design units and passed through
    // design() when compared, so the table does not depend on the screen's scale.
    struct Row {
        const char* what;
        const Sprite* sprite;
        const char* image;
        Vec2 design;
        int z;
        bool visible;
        int opacity;
    };
    const Row rows[] = {
        {"feet", foot->feet(), "FSpa_Body.png", {384, 720}, 0, true, 255},
        {"dirt 2", foot->dirt(2), "FS_Dirty_2.png", {585.698608f, 536.85437f}, 0, true, 255},
        {"foam 2", foot->foam(2), "FS_Soap_Bubble.png", {530.758545f, 622.817993f}, 5, true, 0},
        {"wet shine 2", foot->wetShine(2), "FS_Water_3.png", {246, 495}, 6, true, 0},
        {"soap", foot->soapDesk(), "FS_Tool_Desk_1.png", {130, 80}, 6, true, 255},
        {"shower held", foot->showerHeld(), "FS_Tool_Desk_2.png", {20000000, 20000000}, 6, false, 255},
        {"cutter", foot->cutterDesk(), "FS_Tool_Desk_3.png", {475, 90}, 6, true, 255},
        {"cutter anim", foot->cutterAnim(), "FS_Tool_Up_3.png", {5000000, 5000000}, 10, false, 255},
        {"cut target 4", foot->cutTarget(4), "dottttttt.png", {585, 372}, -50, true, 255},
        {"cut arrow 1", foot->cutArrow(1), "Arrow_Down.png", {461, 350}, 6, false, 255},
        {"brush", foot->scrubBrush(), "FS_Tool_Up_4.png", {600, 70}, 10, true, 255},
        {"dirty nail 5", foot->dirtyNail(5), "FS_Nail_Dirty_6.png", {554.719177f, 342.278778f}, 6, true, 255},
        {"scrub arrow 6", foot->scrubArrow(6), "Arrow_Down.png", {583.671631f, 415.22467f}, 6, false, 255},
        {"hint arrow", foot->hintArrow(), "Arrow_Down.png", {136.48291f, 230.447449f}, 100, true, 255},
        {"fish 3", foot->fish(3), "FS_Fish_1.png", {640, 560}, 51, true, 0},
        {"clock", foot->clock().clock(), "Clock.png", {1418, 400}, 5000, true, 255},
        {"basket", foot->flowerBasket(), "FS_Flower_Fill.png", {384, -200}, 150, true, 255},
        {"empty basket", foot->flowerBasketEmpty(), "FS_Flower_Empty.png", {384, 100}, 150, false, 255},
        {"towel", foot->towelDesk(), "FS_Tool_Desk_5.png", {968, 100}, 150, true, 255},
        {"towel drop 3", foot->towelDrop(3), "FS_Water_2.png", {530, 1631}, 55, true, 255},
        {"hot jug 1", foot->hotJug(1), "FS_Hot_Water_1.png", {751, 1015}, 4, false, 255},
        {"flower jug 3", foot->flowerJug(3), "FS_Flower_Water_3.png", {750, 1015}, 51, false, 255},
        {"hint hand", foot->hintHand(), "Hint_Hand.png", {700, 910}, 61, false, 255},
        {"tub", foot->tubTarget(), "dottttttt.png", {240.235733f, 339.283691f}, -51, false, 255},
        {"shiner", foot->shinerDesk(), "FS_Tool_Desk_6.png", {1152, 120}, 10, true, 255},
        {"polish brush", foot->polishDesk(), "FS_Tool_Desk_7x.png", {1368, 80}, 10, true, 255},
        {"next", foot->nextButton(), "next.png", {1000, 800}, 100, true, 255},
    };
    // SCOPED_TRACE adds the row's name to a failure, since every row fails on the same source
    // lines.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.sprite->getFileName(), r.image);
        EXPECT_EQ(r.sprite->getPosition(), design(r.design.x, r.design.y));
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(r.sprite->isVisible(), r.visible);
        EXPECT_EQ(r.sprite->getOpacity(), r.opacity);
    }
    EXPECT_TRUE(foot->foam(2)->isFlippedX());
    EXPECT_TRUE(foot->fish(3)->isFlippedX());
    EXPECT_EQ(foot->hotJug(1)->getAnchorPoint(), Vec2(0.3f, 0.3f));
    // The spray's waiting place is in raw units, unlike the table's rows, so it is not scaled.
    EXPECT_EQ(foot->showerSpray()->getPosition(), Vec2(2000, 2000));
    // The spray's vertical scale is the horizontal factor, which keeps its picture in proportion.
    EXPECT_EQ(foot->showerSpray()->getScaleY(), kSx);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(foot->coats().tag(k), 1);
        EXPECT_EQ(foot->toeDot(k)->getScaleX(), 0.5f * kSx);
        // The coats are children of the feet, in their unscaled frame.
        EXPECT_EQ(foot->toeShiner(k)->getParent(), foot->feet());
        // All ten coats share one point in the feet's frame, so they move with the feet and need
        // no placing per toe. Only the hit dots differ from toe to toe.
        EXPECT_EQ(foot->toeShiner(k)->getPosition(), Vec2(253.5f, 415.5f));
        EXPECT_EQ(foot->toePolish(k)->getOpacity(), 0);
    }
    EXPECT_EQ(foot->toeDot(7)->getPosition(), design(520, 321));
    EXPECT_EQ(foot->careStep(), 1);
    EXPECT_EQ(foot->activeTool(), 0);
    EXPECT_EQ(trace.count("sound play"), 0);

    // From the first frames: the jumps, the glide, the fish and the pulses.
    seconds(0.1);
    // These checks compare against the resting value rather than an exact one, because the motions
    // are caught part way. The arrow is the exception: 0.4 s after the start it stands 15 above
    // its base, within 1.
    EXPECT_LT(foot->nextButton()->getScaleX(), kSx);
    seconds(0.3);
    EXPECT_NEAR(foot->hintArrow()->getPositionY(), 230.447449f + 15, 1);
    EXPECT_LT(foot->hintHand()->getPositionX(), 700 * kSx);
    EXPECT_GT(foot->fish(1)->getPositionX(), 165 * kSx);
    EXPECT_GT(foot->towelDesk()->getScaleX(), kSx);
}

// Tries each later tool during the soap's step, then finishes the soap and shows that the
// answering tool has changed.
TEST_F(FootSpaTest, OnlyTheCurrentStepsToolAnswers) {
    struct Case {
        const char* what;
        // A function rather than a pointer, so the sprite is looked up through foot when the row
        // runs.
        std::function<const Sprite*()> icon;
    };
    const Case outOfTurn[] = {
        {"shower", [&] { return foot->showerDesk(); }},
        {"cutter", [&] { return foot->cutterDesk(); }},
        {"brush", [&] { return foot->scrubBrush(); }},
        {"bowl of the brush", [&] { return foot->scrubDesk(); }},
    };
    for (const Case& c : outOfTurn) {
        SCOPED_TRACE(c.what);
        pick(c.icon());
        EXPECT_EQ(foot->activeTool(), 0);
        // Rubbing over the left foam after the refused pick proves that the touch does no work
        // either, not just that no tool is reported as active.
        stroke(centreOf(foot->foam(1)), 3);
        lift();
    }
    EXPECT_EQ(foot->foam(1)->getOpacity(), 0);
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_TRUE(foot->hintArrow()->isVisible());
    // Once the soap is done, the soap no longer answers and the shower does.
    soapFoot(1);
    soapFoot(2);
    EXPECT_EQ(foot->careStep(), 2);
    pick(foot->soapDesk());
    EXPECT_EQ(foot->activeTool(), 0);
    lift();
    pick(foot->showerDesk());
    EXPECT_EQ(foot->activeTool(), 2);
    EXPECT_EQ(trace.count("sound play Spa_Shower.mp3"), 1);
    EXPECT_EQ(trace.count("sound play towel touch.mp3"), 1);
    lift();
}

// Each move over a foam adds 1 to its opacity, so a foot is done on the move that takes it from
// 254 to 255.
TEST_F(FootSpaTest, EachFootTakesExactly255SoapMovesLeftFirst) {
    // A hit dot wide enough to meet both foams at once fills the left first.
    testing_support::writeOpaquePng(tempDir() + "/dottttttt.png", 400, 20);
    // The cache must be emptied after the wide picture is written and before the scene is built,
    // or the new scene would get the small dot loaded earlier under the same name.
    TextureCache::instance().removeAll();
    director().runWithScene(Foot_Spa::createScene());
    foot = layer<Foot_Spa>();
    seconds(0.5);
    // A point midway between the feet, at the foams' height, where the widened dot reaches both of
    // them.
    Vec2 both = fingerFor(design(384, 622.8f), {0, 0}, {0, 10});
    pick(foot->soapDesk());
    EXPECT_EQ(trace.count("sound play Spa_soap.mp3"), 1);
    EXPECT_FALSE(foot->hintArrow()->isVisible());
    // One move short of the full count: the left foam is at 254 and the right one is untouched,
    // though the dot meets both.
    stroke(both, 254);
    EXPECT_EQ(foot->foam(1)->getOpacity(), 254);
    EXPECT_EQ(foot->foam(2)->getOpacity(), 0);
    EXPECT_EQ(foot->soaped(1), 0);
    EXPECT_FALSE(foot->soapDesk()->isVisible());
    stroke(both, 1);
    EXPECT_EQ(foot->soaped(1), 1);
    ASSERT_NE(foot->sparkle(), nullptr);
    EXPECT_EQ(foot->sparkle()->getPosition(), foot->foam(1)->getPosition());
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 1);
    // Move 256 is the first that counts for the right foot, because the left no longer takes any.
    stroke(both, 1);
    EXPECT_EQ(foot->foam(2)->getOpacity(), 1);
    // Released with one foot done: still the soap's step, arrow back in place.
    lift();
    EXPECT_EQ(foot->careStep(), 1);
    EXPECT_TRUE(foot->hintArrow()->isVisible());
    EXPECT_TRUE(foot->soapDesk()->isVisible());
    EXPECT_EQ(VocalSoundFlag, 0);
    seconds(1.0);
    // The dirt fades only under the foot that is done; the right foot keeps its own until its foam
    // is full.
    EXPECT_EQ(foot->dirt(1)->getOpacity(), 0);
    EXPECT_EQ(foot->dirt(2)->getOpacity(), 255);

    // The right foam already holds 1 from the shared rub, so 254 more moves make 255. This also
    // shows that lifting the finger keeps the progress.
    soapFoot(2, 254);
    EXPECT_EQ(foot->soaped(2), 1);
    EXPECT_EQ(foot->careStep(), 2);
    expectArrowAt(design(294.146057f, 265));
}

// The flag and the audio engine are checked side by side, since the flag alone could be cleared
// while the sound went on.
TEST_F(FootSpaTest, SoapLoopStopsOffTheFeetAndStartsAgainOverThem) {
    pick(foot->soapDesk());
    stroke(fingerFor(centreOf(foot->foam(1)), {0, 0}, {0, 64}), 2);
    EXPECT_EQ(VocalSoundFlag, 1);
    // The id is copied while the loop plays, so that this very sound can still be asked about
    // after it has been stopped.
    unsigned loop = unsigned(VocalSound);
    EXPECT_TRUE(audio().isLooping(loop));
    // A single move off the foam is enough to stop the loop, with the finger still down.
    stroke({300, 900}, 1);
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_FALSE(audio().isPlaying(loop));
    stroke(fingerFor(centreOf(foot->foam(1)), {0, 0}, {0, 64}), 1);
    // The second play line shows that coming back over the foam starts the sound anew rather than
    // resuming it.
    EXPECT_EQ(trace.count("sound play Mask.mp3"), 2);
    lift();
    EXPECT_EQ(VocalSoundFlag, 0);
}

// Each shower move takes 3 off the foam: 84 moves bring 255 to 3 and the 85th to 0. Reaching 0
// does not yet count as rinsed; that takes one more move over a foam already at 0.
TEST_F(FootSpaTest, ShowerFallsTo3ThenZeroAndTheNextMoveRinses) {
    soapFoot(1);
    soapFoot(2);
    pick(foot->showerDesk());
    Vec2 left = fingerFor(centreOf(foot->foam(1)), {-45, 150});
    stroke(left, 84);
    EXPECT_EQ(foot->foam(1)->getOpacity(), 3);
    // The praise is drawn from several sounds, so both kinds of name are added up; by now three
    // have been played.
    EXPECT_EQ(trace.count("sound play Vocal_S_") + trace.count("sound play Realy_Nice.mp3"), 3);
    EXPECT_TRUE(foot->showerHeld()->isVisible());
    EXPECT_FALSE(foot->showerDesk()->isVisible());
    // The 45 to the side scales with kSx, while the 1 and the 135 are raw units.
    EXPECT_EQ(foot->showerSpray()->getPosition(), left + Vec2(1 - 45 * kSx, 135));
    stroke(left, 1);
    EXPECT_EQ(foot->foam(1)->getOpacity(), 0);
    EXPECT_EQ(foot->rinsed(1), 0);
    // Released at exactly 0: not rinsed until the next use moves over it.
    lift();
    EXPECT_EQ(foot->rinsed(1), 0);
    EXPECT_EQ(foot->showerSpray()->getPosition(), Vec2(2000, 2000));
    EXPECT_FALSE(foot->showerHeld()->isVisible());
    pick(foot->showerDesk());
    // This move finds the foam already at 0 and so marks the foot as rinsed, which shows that the
    // foam's state outlives the lift.
    stroke(left, 1);
    EXPECT_EQ(foot->rinsed(1), 1);
    EXPECT_EQ(foot->wetShine(1)->getOpacity(), 255);
    EXPECT_EQ(foot->wetShine(2)->getOpacity(), 255);
    // Wet shines 1 and 2 come with the left foot; 3 has to stay hidden until the right foot is
    // rinsed.
    EXPECT_EQ(foot->wetShine(3)->getOpacity(), 0);
    // The loop runs while the shower is away from the feet too.
    stroke({300, 950}, 3);
    // This differs from the soap, whose loop stops as soon as the dot leaves the foam.
    EXPECT_EQ(VocalSoundFlag, 1);
    lift();
    EXPECT_EQ(VocalSoundFlag, 0);
    EXPECT_EQ(foot->careStep(), 2);

    showerFoot(2);
    EXPECT_EQ(foot->careStep(), 3);
    expectArrowAt(design(475.982269f, 220.447449f));
    seconds(1.0);
    // The shine still stands in full 1 s after the last rinse and is gone by 2.05 s.
    EXPECT_EQ(foot->wetShine(4)->getOpacity(), 255);
    seconds(1.05);
    EXPECT_EQ(foot->wetShine(1)->getOpacity(), 0);
    EXPECT_EQ(foot->wetShine(4)->getOpacity(), 0);
}

// The steps must advance by the rubbing alone and never wait for a sound to have started.
TEST_F(FootSpaTest, SoundOffStillWashesAndStartsNoLoop) {
    // Set after the fixture has built the scene, so the switch has to be honoured at the time of
    // each sound.
    MUSIC = 0;
    soapFoot(1);
    soapFoot(2);
    showerFoot(1);
    showerFoot(2);
    EXPECT_EQ(foot->careStep(), 3);
    // Covers the tool, loop and praise sounds together, since not one play line may appear.
    EXPECT_EQ(trace.count("sound play"), 0);
    EXPECT_EQ(VocalSoundFlag, 0);
}

// Leaving in the middle of a rub stops the work loop, however it is left.
TEST_F(FootSpaTest, LeavingMidRubStopsTheWorkLoop) {
    // Open spots of the menu items, relative to the visible centre.
    const Vec2 centre{576 / 2.0f, 512};
    // Taken relative to the centre and scaled by design(), because the menu items are pressed at
    // bare screen points and not through their nodes.
    const Vec2 settings = centre + design(-310, 300), home = centre + design(-310, 180),
               restart = centre + design(-310, -60);
    // One way out of the scene, with the name of the scene that must follow it.
    struct Case {
        const char* what;
        std::function<void()> leave;
        const char* sceneAfter;
    };
    const Case cases[] = {
        {"back key", [&] { backKey(); }, "Level_Screen"},
        {"home by a second finger",
         [&] {
             // The last argument is the finger's number. Finger 0 is still rubbing, so the menu is
             // worked with finger 1 and the rub is never lifted.
             down(settings.x, settings.y, 1);
             up(settings.x, settings.y, 1);
             // The menu needs time to open before its items can be pressed.
             seconds(0.6);
             down(home.x, home.y, 1);
             up(home.x, home.y, 1);
         },
         "HelloWorld"},
        {"restart by a second finger",
         [&] {
             down(settings.x, settings.y, 1);
             up(settings.x, settings.y, 1);
             seconds(0.6);
             down(restart.x, restart.y, 1);
             up(restart.x, restart.y, 1);
         },
         "Foot_Spa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each way out leaves the scene, so every case builds its own and reads foot again.
        director().runWithScene(Foot_Spa::createScene());
        foot = layer<Foot_Spa>();
        seconds(0.5);
        pick(foot->soapDesk());
        stroke(fingerFor(centreOf(foot->foam(1)), {0, 0}, {0, 64}), 3);
        unsigned loop = unsigned(VocalSound);
        ASSERT_TRUE(audio().isLooping(loop));
        // Clearing here matters for the restart case: building the scene above may itself trace a
        // Foot_Spa line, and the check below wants exactly one, from the restart.
        trace.clear();
        c.leave();
        seconds(1.0);
        EXPECT_EQ(trace.count(std::string("scene ") + c.sceneAfter), 1);
        EXPECT_FALSE(audio().isPlaying(loop));
        EXPECT_EQ(VocalSoundFlag, 0);
        // Finger 0 is still down from the rub and must be raised before the next case picks a
        // tool.
        lift();
    }
}

// A lift the window lost (the finger comes down again) ends the rub like a
// lift: the tool goes back and its loop stops, for the soap and the shower.
TEST_F(FootSpaTest, ALostLiftPutsTheToolBackAndStopsItsLoop) {
    // Both passes use one scene, so the second carries on from the first and has to finish the
    // soap before the shower answers.
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        if (step == 2) {
            soapFoot(1);
            soapFoot(2);
            ASSERT_EQ(foot->careStep(), 2);
        }
        const Sprite* desk = step == 1 ? foot->soapDesk() : foot->showerDesk();
        pick(desk);
        // The aim differs by tool: the shower works at a point offset from the finger by -45 and
        // 150, while the soap works without that offset.
        stroke(step == 1 ? fingerFor(centreOf(foot->foam(1)), {0, 0}, {0, 64})
                         : fingerFor(centreOf(foot->foam(1)), {-45, 150}),
               3);
        const unsigned loop = unsigned(VocalSound);
        ASSERT_TRUE(audio().isLooping(loop));
        ASSERT_FALSE(desk->isVisible());
        // A second press with no release between stands in for the lost lift. It lands away from
        // the tool's desk, so activeTool() is expected to be 0 rather than a new pick.
        down(560, 600);
        EXPECT_FALSE(audio().isPlaying(loop));
        EXPECT_EQ(VocalSoundFlag, 0);
        EXPECT_EQ(foot->activeTool(), 0);
        EXPECT_TRUE(desk->isVisible());
        // Ends that second press, so the next pass starts with no finger down.
        lift();
    }
}

}  // namespace
