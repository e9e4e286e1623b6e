// The leg spa's timed chains: bandages and wax laid on their targets beside
// play, the cream and the spray holding the scene still, and the tweezers
// reopening after a pluck.
#include "engine/actions/Actions.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"
#include "spa/Leg_Spa.h"
#include "spa/ToolChain.h"

using namespace engine;

namespace {
constexpr SprayPose kSprayPose{{0.1f, 0.9f}, false, {21, 155}, 0};
// The can rests lower on the finger after its first spray than at build.
constexpr Vec2 kSprayRestAnchor{0.5f, 0.2f};
constexpr Vec2 kCreamRestAnchor{0.7f, 0.2f};
}  // namespace

void Leg_Spa::bandageChain(int k) {
    layChain(Scratch[k], Bandage[k], "LS_Bandage_", {0.7f, 0.4f}, 7, [this] {
        if (!untreated(Scratch[1]) && !untreated(Scratch[2])) finishTask(3);
    });
}

void Leg_Spa::waxChain(int k) {
    layChain(HairPatch[k], Wax[k], "LS_Wax_", {0.8f, 0.4f}, 9, [this] {
        for (int j = 1; j <= 4; ++j)
            if (untreated(HairPatch[j])) return;
        finishTask(5);
    });
}

void Leg_Spa::layChain(Sprite* target, Sprite*& laid, const std::string& frames, Vec2 anchor, int tool,
                       std::function<void()> check) {
    ToolChainSteps steps;
    steps.pause = [this, target, &laid, frames, anchor, tool] {
        // The tool is free at once (its desk icon never hid), so the player
        // can take it again, or any other, while the chain runs.
        HeldTool[tool]->setPosition(Tools.parkPoint());
        ProbeDot[tool]->setPosition(Tools.parkPoint());
        Tools.setActive(0);
        laid = Sprite::create(numberedName(frames, 1));
        laid->setAnchorPoint(anchor);
        laid->setPosition(target->getPosition());
        laid->setScale(sx_, sy_);
        addChild(laid, 7);
    };
    steps.toAct = 3;
    steps.act = [target, &laid, frames] {
        laid->runAction(Animate::create(Animation::createNumbered(frames + "%d.png", 1, 3, 0.3f, 1, false)));
        target->runAction(FadeOut::create(1.0f));
    };
    steps.toResume = 1;
    steps.resume = [this, target, &laid, check = std::move(check)] {
        laid->removeFromParent();
        laid = nullptr;
        smallCleanBurst(target->getPosition());
        check();
    };
    ToolChain::run(this, std::move(steps));
}

void Leg_Spa::returnTool(int k) {
    ToolDesk[k]->setVisible(true);
    HeldTool[k]->setPosition(Tools.parkPoint());
    ProbeDot[k]->setPosition(Tools.parkPoint());
    Tools.setActive(0);
    stopWorkLoop();
}

void Leg_Spa::Tool_8_Pause() {
    Sprite* pimple = Pimple[CurrentPimple];
    Sprite* cream = HeldTool[8];
    ToolChainSteps steps;
    steps.pausesInput = true;
    steps.pause = [this, pimple, cream] {
        stopArrows();
        cream->setAnchorPoint({0, 1});
        cream->setPosition(pimple->getPosition());
        cream->runAction(RotateTo::create(1.0f, -90));
    };
    steps.toAct = 1;
    steps.act = [this, pimple, cream] {
        cream->runAction(pressPulse(sx_, sy_));
        playEffect("Tap_1.mp3");
        CreamDrop = Sprite::create("LS_Cream_Drop.png");
        CreamDrop->setPosition(pimple->getPosition());
        CreamDrop->setScale(0);
        addChild(CreamDrop, 7);
        CreamDrop->runAction(ScaleTo::create(1.0f, sx_, sy_));
    };
    steps.toResume = 1;
    steps.resume = [this, pimple, cream] {
        if (CreamDrop) CreamDrop->runAction(FadeOut::create(2.0f));
        pimple->runAction(FadeOut::create(2.0f));
        cream->setRotation(0);
        cream->setAnchorPoint(kCreamRestAnchor);
        returnTool(8);
        for (int k = 1; k <= 4; ++k)
            if (untreated(Pimple[k])) return;
        finishTask(4);
    };
    ToolChain::run(this, std::move(steps));
}

void Leg_Spa::Tool_11_Pause() {
    Sprite* can = HeldTool[11];
    Sprite* area = SprayedArea == 1 ? RightMask : LeftMask;
    const Vec2 beside = area->getPosition() + Vec2(50 * sx_, 0);
    // A move that meets both areas sprays once, from beside the second:
    // one spray, one end, one check of the task.
    if (Spraying) {
        Spray.pose(can, kSprayPose, beside);
        return;
    }
    Spraying = true;
    ToolChainSteps steps;
    steps.pausesInput = true;
    steps.pause = [this, can, beside] { Spray.pose(can, kSprayPose, beside); };
    steps.toAct = 0.2f;
    steps.act = [this, can] {
        Spray.start(can, kSprayPose);
        startWorkLoop("Shower.mp3");
    };
    steps.toResume = 3;
    steps.resume = [this, can] {
        Spraying = false;
        Spray.end(can, kSprayRestAnchor);
        returnTool(11);
        if (!untreated(RightMask) && !untreated(LeftMask)) finishTask(7);
    };
    ToolChain::run(this, std::move(steps));
}

void Leg_Spa::Tool_10_Change(float) { HeldTool[10]->setTexture("LS_Tool_Up_10.png"); }
