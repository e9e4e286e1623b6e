#pragma once
// Frame animation: a list of image files shown one after another on a
// Sprite, each for the same delay, the whole list played a number of times.
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;

class Animation : public Object {
public:
    // loops below 1 count as 1.
    static Animation* createWithFrames(std::vector<std::string> fileNames, float delayPerUnit, int loops,
                                       bool restoreOriginalFrame);
    // Frames named by a pattern with a single %d and nothing else to
    // convert, for first..last in order ("Fish_%d.png", 1, 4). Any other
    // pattern is refused with a log line and gives no frames.
    static Animation* createNumbered(const std::string& pattern, int first, int last, float delayPerUnit,
                                     int loops, bool restoreOriginalFrame);

    const std::vector<std::string>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    int loops() const { return loops_; }
    bool restoresOriginalFrame() const { return restore_; }
    float duration() const { return float(frames_.size()) * delay_ * float(loops_); }

private:
    Animation(std::vector<std::string> frames, float delay, int loops, bool restore);
    std::vector<std::string> frames_;
    float delay_;
    int loops_;
    bool restore_;
};

// Plays an Animation on a Sprite (a no-op on other nodes). At the end it
// stays on the last frame, or puts back the picture the sprite had when the
// animation started if the animation says so.
class Animate : public FiniteAction {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animation* animation() const { return animation_.get(); }
    // Index of the frame on show; -1 before the first step and once the
    // original picture is back.
    int currentFrame() const { return currentFrame_; }

protected:
    explicit Animate(Animation* animation) : FiniteAction(animation->duration()), animation_(animation) {}
    Ref<Animation> animation_;
    Sprite* sprite_ = nullptr;
    Ref<Texture> originalTexture_;
    Rect originalRect_;
    int currentFrame_ = -1;
};

}  // namespace engine
