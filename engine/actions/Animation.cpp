/*
 * Builds lists of image names and shows them on a sprite as time passes. An Animation holds only
 * the list and its timing; the Animate that plays it takes its duration from these at
 * construction, maps each time fraction to a frame index and swaps the texture only when that
 * index changes. Starting captures the sprite's texture and rectangle, which the final update may
 * put back, and stopping lets go of both the sprite and the held texture.
 */
#include "engine/actions/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {
// Splits "prefix%dsuffix" at its one conversion. Numbering is done by
// joining the parts, so the pattern never reaches a printf.
bool splitNumberPattern(const std::string& pattern, std::string& prefix, std::string& suffix) {
    size_t at = pattern.find('%');
    if (at == std::string::npos || at + 1 >= pattern.size() || pattern[at + 1] != 'd') return false;
    // A second percent sign refuses the pattern, even one meant as an escaped %%.
    if (pattern.find('%', at + 1) != std::string::npos) return false;
    prefix = pattern.substr(0, at);
    suffix = pattern.substr(at + 2);
    return true;
}
}  // namespace

Animation::Animation(std::vector<std::string> frames, float delay, int loops, bool restore)
    : frames_(std::move(frames)), delay_(std::max(delay, 0.0f)), loops_(std::max(loops, 1)), restore_(restore) {}

Animation* Animation::createWithFrames(std::vector<std::string> fileNames, float delayPerUnit, int loops,
                                       bool restoreOriginalFrame) {
    auto* a = new Animation(std::move(fileNames), delayPerUnit, loops, restoreOriginalFrame);
    a->autorelease();
    return a;
}

Animation* Animation::createNumbered(const std::string& pattern, int first, int last, float delayPerUnit,
                                     int loops, bool restoreOriginalFrame) {
    std::vector<std::string> names;
    std::string prefix, suffix;
    if (splitNumberPattern(pattern, prefix, suffix)) {
        // The range includes last, is empty when last is below first, and numbers are not padded
        // with zeros.
        for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    } else {
        logTagged("animation", "refused frame pattern (needs exactly one %%d): %s", pattern.c_str());
    }
    return createWithFrames(std::move(names), delayPerUnit, loops, restoreOriginalFrame);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        ENGINE_ASSERT(false, "animate of a null animation");
        // An empty list has duration 0, so if execution gets past the assert the action ends at
        // its first step without touching the sprite.
        animation = Animation::createWithFrames({}, 0, 1, false);
    }
    return autoreleased(new Animate(animation));
}

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    // Null on any node that is not a Sprite, which turns every update into a no-op.
    sprite_ = dynamic_cast<Sprite*>(target);
    currentFrame_ = -1;
    if (sprite_) {
        originalTexture_ = sprite_->getTexture();
        originalRect_ = sprite_->getTextureRect();
    }
}

void Animate::update(float t) {
    const auto& frames = animation_->frames();
    if (!sprite_ || frames.empty()) return;
    t = std::clamp(t, 0.0f, 1.0f);  // an ease may reach outside
    if (t >= 1 && animation_->restoresOriginalFrame()) {
        sprite_->setTexture(originalTexture_.get());
        sprite_->setTextureRect(originalRect_);
        currentFrame_ = -1;
        return;
    }
    const int count = int(frames.size());
    // Counts frames across all loops: with 4 frames, 2 loops and t = 0.6 this is 4.8, so index 4 %
    // 4 = 0, the first frame of the second loop. At t = 1 the modulo would wrap 8 to 0, hence the
    // separate case for the last frame.
    const double shown = double(t) * count * animation_->loops();
    // The tiny lift keeps a frame that is due on this very step from
    // waiting a frame for rounding.
    int frame = t >= 1 ? count - 1 : int(std::floor(shown + 1e-5)) % count;
    if (frame == currentFrame_) return;
    currentFrame_ = frame;
    sprite_->setTexture(frames[size_t(frame)]);
}

void Animate::stop() {
    sprite_ = nullptr;
    originalTexture_.reset();
    FiniteAction::stop();
}

}  // namespace engine
