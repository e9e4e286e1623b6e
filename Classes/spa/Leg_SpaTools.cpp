// The leg-spa touch cycle: what picking and dropping do per tool, the page
// resets, what each tool does on every move, and the task checks.
#include "engine/base/Log.h"
#include "shell/OpacityRamp.h"
#include "shell/Sounds.h"
#include "spa/Leg_Spa.h"

using namespace engine;

namespace {
// The hint arrows of each tool, from their outer start points.
constexpr ArrowRow kWideArrows{{299, 493}, {309, 493}, {617, 498}, {607, 498}};
// Indexed by tool id, which starts at 1, so entry 0 stays empty and is never meant to be started.
// The four points of a row follow the order of kWideArrows.
constexpr ArrowRow kArrows[12] = {{},
                                  kWideArrows,
                                  kWideArrows,
                                  kWideArrows,
                                  kWideArrows,
                                  kWideArrows,
                                  kWideArrows,
                                  {{369, 472}, {379, 472}, {522, 555}, {512, 555}},
                                  {{372, 590}, {382, 590}, {586, 495}, {576, 495}},
                                  {{360, 511}, {370, 511}, {549, 553}, {539, 553}},
                                  {{340, 457}, {350, 457}, {553, 532}, {543, 532}},
                                  kWideArrows};
}  // namespace

// SprayPickable is raised before spaTouchBegan because a pick during that call can reach
// onToolPicked, which lowers it for tool 10. Raising it afterwards would undo that.
bool Leg_Spa::onTouchBegan(Touch& touch) {
    touchHead(touch);
    SprayPickable = true;
    spaTouchBegan();
    return true;
}

void Leg_Spa::onToolPicked(int id) {
    if (id == 10) SprayPickable = false;
    // The timed tools point only at what is left for them: the left arrow at
    // the left-hand target, the right arrow at the right-hand one.
    const Node* leftTarget = nullptr;
    const Node* rightTarget = nullptr;
    // One target stands for each side, even where a tool has more. With Pimple[3] treated and
    // Pimple[2] not, only the right arrow starts, whatever the state of pimples 1 and 4.
    switch (id) {
        case 7: leftTarget = Scratch[2]; rightTarget = Scratch[1]; break;
        case 8: leftTarget = Pimple[3]; rightTarget = Pimple[2]; break;
        case 9: leftTarget = HairPatch[3]; rightTarget = HairPatch[2]; break;
        case 10: leftTarget = StrayHair[9]; rightTarget = StrayHair[3]; break;
        case 11: leftTarget = LeftMask; rightTarget = RightMask; break;
        default: break;
    }
    // A null target counts as work left, so the tools that fall to the default case get both
    // arrows.
    const bool left = !leftTarget || untreated(leftTarget);
    const bool right = !rightTarget || untreated(rightTarget);
    const ArrowRow& a = kArrows[id];
    if (left) Arrows.start(HintArrows::kLeft, a);
    if (right) Arrows.start(HintArrows::kRight, a);
    // The ids here must match those in onToolDropped, which removes the water again.
    if (id == 2 || id == 5) Create_Shower_Part();
}

void Leg_Spa::onToolDropped(int id) {
    if (id == 2 || id == 5) Shower.remove();
    stopArrows();
}

void Leg_Spa::onPageChange(int change, ToolDeskPager::Direction d) { bodySpaPageResets(change, d); }

void Leg_Spa::drawTexture() { stampBrush({-40, 90}); }

// Each handler calls Tools.follow first, so the held tool moves even when it meets nothing, and
// the area that call returns is what gets tested against the targets.
void Leg_Spa::onTouchMoved(Touch& touch) {
    const HeldToolSpec* spec = spaTouchMoved(touch);
    if (!spec) return;
    switch (spec->id) {
        case 1: soapMove(*spec); break;
        case 2: rinseMove(*spec); break;
        case 3: case 6: towelMove(*spec); break;
        case 4: lotionMove(*spec); break;
        case 5: washMove(*spec); break;
        case 7: bandageMove(*spec); break;
        case 8: creamMove(*spec); break;
        case 9: waxMove(*spec); break;
        case 10: tweezersMove(*spec); break;
        case 11: sprayMove(*spec); break;
        default: break;
    }
}

void Leg_Spa::soapMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    if (Plates.soapFirst(area) != 0) stopArrows();
}

void Leg_Spa::rinseMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    Shower.moveTo(spec.probe->getPosition());
    startWorkLoop("Shower.mp3");
    if (Plates.rinseFirst(area) != 0) stopArrows();
    if (!Plates.allRinsed()) return;
    // The plates go back to untouched before the feedback. Otherwise allRinsed would still hold on
    // the next move, and the feedback and the drops would come again. The task itself is finished
    // later, by towel 3 wiping those drops.
    Plates.reset();
    Show_Face_Part();
    Drops.showAll();
}

void Leg_Spa::towelMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    // Both towels share this routine, and the id only selects the task to check: 1 for tool 3, 2
    // for tool 6. The id is captured by value, so the callback keeps no reference to the spec.
    Drops.wipeHits(area, [this, id = spec.id] {
        stopArrows();
        if (id == 3) Clear_Tool_3(0);
        if (id == 6) Clear_Tool_6(0);
    });
}

void Leg_Spa::lotionMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    // Both masks are made opaque on every move, hit or not; the brush stamp opens the canvas over
    // them. Their opacity also matters to washMove, which passes over a mask at 0.
    RightMask->setOpacity(255);
    LeftMask->setOpacity(255);
    drawTexture();
    if (meets(area, RightMask) || meets(area, LeftMask)) {
        startWorkLoop("Mask.mp3");
        stopArrows();
    } else {
        stopWorkLoop();
    }
}

void Leg_Spa::washMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    Shower.moveTo(spec.probe->getPosition());
    startWorkLoop("Shower.mp3");
    // One move washes one mask, the right one first. Once the right mask is at 0 it no longer
    // counts, so an area that meets both then washes the left.
    const bool right = meets(area, RightMask) && RightMask->getOpacity() > 0;
    const bool left = !right && meets(area, LeftMask) && LeftMask->getOpacity() > 0;
    if (!right && !left) return;
    Sprite* mask = right ? RightMask : LeftMask;
    stopArrows();
    const int opacity = stepOpacity(mask, -1);
    if (right)
        washDust(LegDust[2], RightDustCounter);
    else
        washDust(LegDust[1], LeftDustCounter);
    if (opacity > 0) return;
    (right ? RightWashed : LeftWashed) = 1;
    // The washed flag must be set before this call, which goes on only when both flags are 1. The
    // opacity test above keeps later moves from getting here again for the same mask.
    Mask_Clear();
    smallCleanBurst(mask->getPosition());
}

void Leg_Spa::washDust(Sprite* dust, int& counter) {
    // The counter runs out once and for all; the dust then stays as it is.
    if (counter <= 0) return;
    // The last count fades nothing: a counter of 3 gives two fading steps, then reaches 0 on the
    // third call.
    if (--counter > 0) stepOpacity(dust, -1);
}

void Leg_Spa::Mask_Clear() {
    if (RightWashed != 1 || LeftWashed != 1) return;
    clearTexture();
    Show_Face_Part();
    Drops.showAll();
}

void Leg_Spa::bandageMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    for (int k = 1; k <= 2; ++k) {
        if (!untreated(Scratch[k]) || !meets(area, Scratch[k])) continue;
        playEffect("Slide.mp3");
        stopArrows();
        // The tag is set as the treatment starts, so the next move over the same scratch does not
        // start it a second time.
        Scratch[k]->setTag(2);
        if (k == 1)
            Tool_71_Pause();
        else
            Tool_72_Pause();
        return;
    }
}

void Leg_Spa::creamMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    // One chain treats one pimple: a second pimple met by the same move
    // would be marked treated while no chain faded it, and stay for good.
    for (int k = 1; k <= 4; ++k) {
        if (!untreated(Pimple[k]) || !meets(area, Pimple[k])) continue;
        playEffect("Pimple Burst.mp3");
        stopArrows();
        Pimple[k]->setTag(2);
        // Tool_8_Pause reads CurrentPimple to find its target, so it is set before the call.
        CurrentPimple = k;
        Tool_8_Pause();
        return;
    }
}

void Leg_Spa::waxMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    // Unlike creamMove, the loop continues after a hit: a move that meets two patches tags both
    // and starts the step of each.
    for (int k = 1; k <= 4; ++k) {
        if (!untreated(HairPatch[k]) || !meets(area, HairPatch[k])) continue;
        stopArrows();
        playEffect("Slide.mp3");
        HairPatch[k]->setTag(2);
        switch (k) {
            case 1: Tool_91_Pause(); break;
            case 2: Tool_92_Pause(); break;
            case 3: Tool_93_Pause(); break;
            default: Tool_94_Pause(); break;
        }
    }
}

void Leg_Spa::tweezersMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    for (int k = 1; k <= 10; ++k) {
        if (!untreated(StrayHair[k]) || !meets(area, StrayHair[k])) continue;
        log("Current  ==  %d", k);
        stopArrows();
        playEffect("Twizzer.mp3");
        HeldTool[10]->setTexture("LS_Tool_Up_10x.png");
        // Tagged before Clear_Tool_10 counts, so the hair just plucked is included, and a hair
        // still falling cannot be plucked again.
        StrayHair[k]->setTag(2);
        fallOffScreen(StrayHair[k]);
        Clear_Tool_10(0);
        // Armed afresh by every pluck, so the pinch shows its full time
        // after the latest one.
        unschedule(&Leg_Spa::Tool_10_Change);
        scheduleOnce(&Leg_Spa::Tool_10_Change, 0.2f);
    }
}

void Leg_Spa::sprayMove(const HeldToolSpec& spec) {
    Rect area = Tools.follow(spec, TouchPoint);
    if (untreated(RightMask) && meets(area, RightMask)) {
        stopArrows();
        // Tool_11_Pause reads SprayedArea to place the can, 1 for the right mask and 2 for the
        // left. The tag set here is separate from the opacity that lotion and washing use on the
        // same masks.
        SprayedArea = 1;
        RightMask->setTag(2);
        Tool_11_Pause();
    }
    if (untreated(LeftMask) && meets(area, LeftMask)) {
        stopArrows();
        SprayedArea = 2;
        LeftMask->setTag(2);
        Tool_11_Pause();
    }
}

void Leg_Spa::Clear_Tool_3(int start) {
    if (dropsAllWiped(start)) finishTask(1);
}

void Leg_Spa::Clear_Tool_6(int start) {
    if (dropsAllWiped(start)) finishTask(2);
}

// Called after each pluck. With nine hairs tagged the count is 9 and nothing happens; the tenth
// makes it 10 and finishes task 6. A tagged hair is skipped by tweezersMove, so no later pluck
// repeats this.
void Leg_Spa::Clear_Tool_10(int start) {
    int count = start;
    for (int k = 1; k <= 10; ++k)
        if (!untreated(StrayHair[k])) ++count;
    if (count == 10) finishTask(6);
}
