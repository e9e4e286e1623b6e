#pragma once
// Pimples and the red marks they leave.
//
// pimplePopAnimation: the frame animation of a popping pimple,
// "Spa_Pimple_1.png" to "Spa_Pimple_5.png" in order, played once, staying
// on the last frame.
//
// RashMarkPops: the popping variant in which each pimple k sits on a red
// mark ("BSpa_Rush.png", anchor (0.5, 1)) of scale 0 on the same spot, so
// the mark's box is the single point of the spot until it grows. The
// popper's move that meets an unpopped pimple's mark starts a popping on the
// next frame: the layer's own input pauses, "Pimple Burst.mp3", the pimple
// plays its frames, the held popper takes its pose on the pimple and the
// mark grows to full scale; when the popping ends the input resumes, the
// pimple is parked away, the popper goes back to the desk and the scene's
// check runs. One popping takes one pimple: a second pimple met by the same
// move, or by a move before the input pauses, waits for the next popping
// instead of counting as popped while its picture stays for good.
//
// A mark has three states: 0 not shown, 1 shown (its pimple popped), 2
// soothed. The soother's move fades every shown mark it meets.
#include <functional>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/scene/Sprite.h"
#include "spa/HeldToolTable.h"

engine::Animate* pimplePopAnimation(float secondsPerFrame);

struct RashMarkStyle {
    // The popper's id in the held-tool table.
    int popper = 0;
    // The popper's anchor while it pops, and its anchor at rest.
    engine::Vec2 poseAnchor{0.6f, 0.9f};
    engine::Vec2 restAnchor{0.6f, 0.1f};
    float secondsPerFrame = 0.3f;
    // The mark's growth, and the whole popping until the resume.
    float growSeconds = 2;
    float popSeconds = 2;
};

class RashMarkPops {
public:
    void configure(engine::Node* layer, HeldToolTable* tools, engine::Vec2 ratio, const RashMarkStyle& style);
    // Pimple and mark k, numbered from 1 in call order.
    void add(engine::Sprite* pimple, engine::Sprite* mark);

    // The popper's move: the first unpopped pimple whose mark meets the area
    // is popped (popped, mark state 1, current) unless a popping runs;
    // `afterPop` runs when its popping ends. Returns its number, or 0.
    int popAt(const engine::Rect& area, std::function<void()> afterPop);
    // The soother's move: every shown mark that meets the area: "Slide.mp3",
    // state 2, it fades out in 1 s, then `afterSoothe`.
    void sootheAt(const engine::Rect& area, const std::function<void()>& afterSoothe);

    bool allPopped() const;
    bool allSoothed() const;
    int count() const { return int(pimples_.size()) - 1; }
    int current() const { return current_; }
    bool popped(int k) const { return popped_[std::size_t(k)]; }
    int markState(int k) const { return marks_[std::size_t(k)]; }
    engine::Sprite* pimple(int k) const { return pimples_[std::size_t(k)]; }
    engine::Sprite* mark(int k) const { return markSprites_[std::size_t(k)]; }

private:
    void beginPop();
    void endPop();

    engine::Node* layer_ = nullptr;
    HeldToolTable* tools_ = nullptr;
    engine::Vec2 ratio_{1, 1};
    RashMarkStyle style_;
    std::vector<engine::Sprite*> pimples_{nullptr};
    std::vector<engine::Sprite*> markSprites_{nullptr};
    std::vector<bool> popped_{false};
    std::vector<int> marks_{0};
    int current_ = 0;
};
