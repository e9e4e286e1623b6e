/*
 * Drives what spa scenes share: it configures the pieces, builds canvas and figure, and turns
 * touches into tool use. The start of a touch can leave for the level map, change the page or pick
 * a tool; a move hands the acting tool back to the scene, which does the work itself; the end
 * drops it. When a scene calls finishTask, the flag is set, the feedback plays and Complete_Method
 * tests for the end of the level. initSpa comes first, since tables and flags get their scale and
 * size there.
 */
#include "spa/SpaPlayScene.h"

#include "engine/actions/Actions.h"
#include "shell/ScreenActions.h"
#include "shell/Sounds.h"

using namespace engine;

namespace {
constexpr Vec2 kToolPark{500000, 500000};
constexpr Vec2 kShowerFar{50000000, 50000000};
}  // namespace

ChromeStyle bodySpaChrome() {
    ChromeStyle s;
    s.stopsToolSoundsAtBuild = true;
    return s;
}

// Marks is not set up here: a scene with pimples calls Marks.configure itself before the first
// popAt.
void SpaPlayScene::configureSpa(const SpaStyle& style) {
    spa_ = style;
    Tools.configure(screenRatio(), kToolPark);
    Drops.configure(screenRatio());
    Plates.configure(screenRatio(), style.bubbleCount);
    // Slot 0 is spare so that tasks index from 1: a taskCount of 10 gives 11 flags, all zeroed.
    DoneFlag.assign(std::size_t(style.taskCount) + 1, 0);
}

bool SpaPlayScene::initSpa(const SpaStyle& style) {
    if (!Layer::init()) return false;
    listenForKeys();
    readScreen();
    configureSpa(style);
    return true;
}

SpaFigure SpaPlayScene::buildFigure(const SpaFigureImages& images) {
    SpaFigure f;
    f.background = addSprite(images.background, {384, 512}, 0);
    f.body = addSprite(images.body, {384, 0}, 0, kBottomAnchor);
    // In the body's unscaled local space.
    f.openEyes = Sprite::create(images.openEyes);
    f.openEyes->setAnchorPoint(kBottomAnchor);
    f.openEyes->setPosition({images.openEyesX, 0});
    f.body->addChild(f.openEyes);
    f.closedEyes = addSprite(images.closedEyes, {384, 0}, 5, kBottomAnchor);
    f.closedEyes->setVisible(false);
    return f;
}

void SpaPlayScene::buildCanvas(std::vector<Node*> snapshotNodes) {
    Canvas.build(this, VisibleSize, screenRatio(), spa_.canvasZ, spa_.brushScale);
    // Must precede the first clearTexture, which would otherwise leave the canvas plain black.
    Canvas.setSnapshotNodes(std::move(snapshotNodes));
    Canvas.clearTexture();
}

void SpaPlayScene::addElevenToolPages(Sprite* const (&desk)[12], Sprite* decor) {
    Pager.addPage({desk[1], desk[2], desk[3]});
    Pager.addPage({desk[4], decor, desk[5], desk[6]});
    Pager.addPage({desk[7], desk[8], desk[9]});
    Pager.addPage({desk[10], desk[11]});
}

void SpaPlayScene::stampBrush(Vec2 designOffset) { Canvas.stamp(TouchPoint + at(designOffset)); }

void SpaPlayScene::BTN_Scale_Action(Sprite* sprite) { sprite->runAction(pressPulse(sx_, sy_)); }

void SpaPlayScene::Phase_Action(Sprite* sprite) { Pager.slide(sprite, VisibleSize.width); }

void SpaPlayScene::Show_Phase(int change) {
    Pager.enter(change);
    onPageChange(change, Pager.direction());
    Touch_Pause(1.0f);
    for (Sprite* s : Pager.changeSprites(change)) Phase_Action(s);
}

void SpaPlayScene::bodySpaPageResets(int change, ToolDeskPager::Direction d) {
    const bool forward = d == ToolDeskPager::kForward;
    // Change 2 back (page 3 to 2) goes on to the resets; change 3 back (page 4 to 3) and any
    // change above 3 leave canvas, drops and plates alone.
    if (change > 3 || (change == 3 && !forward)) return;
    clearTexture();
    if (change == 1 && forward) Plates.abandon();
    Drops.clearAll();
}

void SpaPlayScene::Create_Shower_Part() { Shower.create(this, at(kShowerFar), sy_, 9); }

void SpaPlayScene::Show_Face_Part() {
    playEffect("Necklace_Sound.mp3");
    TaskSparkle = ParticleSystem::create(spa_.burstFile);
    TaskSparkle->setPosition(at(384, 550));
    TaskSparkle->setScale(sy_);
    addChild(TaskSparkle, 100);
    Vocal_Method();
}

void SpaPlayScene::Complete_Method(int start) {
    int count = start;
    for (int k = 1; k <= spa_.taskCount; ++k) {
        if (DoneFlag[std::size_t(k)] != 1) continue;
        // Testing for equality makes the finish run at most once per call. With taskCount 10,
        // start 0 needs all ten flags; start 1 fires at the ninth, and a tenth gives 11, which no
        // longer matches.
        if (++count != spa_.taskCount) continue;
        bringNextButtonIn();
        playEffect("Well_Done.mp3");
        unlockLevel(spa_.unlocksLevel);
    }
}

// With start 0 the counts match only when no drop is present; a table with no drops passes at
// once.
bool SpaPlayScene::dropsAllWiped(int start) const {
    int count = start;
    for (int k = 1; k <= Drops.count(); ++k)
        if (!Drops.present(k)) ++count;
    return count == Drops.count();
}

void SpaPlayScene::finishTask(int task) {
    // Set before Complete_Method counts the flags. Finishing a task twice adds nothing to the
    // count but plays the feedback again.
    DoneFlag[std::size_t(task)] = 1;
    Show_Face_Part();
    Complete_Method(0);
}

void SpaPlayScene::smallCleanBurst(Vec2 place) {
    ParticleSystem* burst = ParticleSystem::create("cleanParticles_small.plist");
    burst->setPosition(place);
    addChild(burst, 100);
}

void SpaPlayScene::fallOffScreen(Node* node) {
    // A move-to, not a move-by: a fall asked for again while one runs starts
    // afresh from where the node is instead of adding a second speed.
    node->runAction(MoveTo::create(1.0f, node->getPosition() - Vec2(0, 1024 * sy_)));
}

void SpaPlayScene::spaTouchBegan() {
    // Asked before the ToolsReady test, so a scene's own modes still get touches while the shared
    // tools are off.
    if (routeOwnTouch(TouchPhase::Began)) return;
    if (!ToolsReady || Tools.active() != 0) return;
    // The tag works as a latch: clearing it stops further taps from calling goToLevelMap until it
    // is 1 again.
    if (onNextButton() && NextButton->getTag() == 1) {
        NextButton->setTag(0);
        BTN_Scale_Action(NextButton);
        playEffect("Tap_2.mp3");
        goToLevelMap();
    }
    for (ToolDeskPager::Direction d : {ToolDeskPager::kForward, ToolDeskPager::kBack}) {
        if (Pager.arrowAt(TouchPoint) != d) continue;
        playEffect("Click_1.mp3");
        BTN_Scale_Action(Pager.arrow(d));
        Show_Phase(Pager.step(d));
    }
    Tools.pickAt(TouchPoint, Pager.currentPage(), [this](int id) { onToolPicked(id); });
}

bool SpaPlayScene::onTouchBegan(Touch& touch) {
    touchHead(touch);
    spaTouchBegan();
    return true;
}

const HeldToolSpec* SpaPlayScene::spaTouchMoved(Touch& touch) {
    takeTouch(touch);
    if (routeOwnTouch(TouchPhase::Moved) || !ToolsReady) return nullptr;
    return Tools.acting(Pager.currentPage());
}

void SpaPlayScene::spaTouchEnded(Touch& touch) {
    PlayScene::onTouchEnded(touch);
    if (routeOwnTouch(TouchPhase::Ended) || !ToolsReady) return;
    const HeldToolSpec* spec = Tools.acting(Pager.currentPage());
    if (!spec) return;
    // The hook runs before Tools.drop, so it sees the table before the drop changes it.
    onToolDropped(spec->id);
    Tools.drop(*spec);
}
