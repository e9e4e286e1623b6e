#include "engine/widgets/Slider.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/widgets/HitTest.h"
#include "engine/widgets/WidgetTouch.h"

namespace engine {
namespace {
// Unlike std::clamp this tolerates an empty range (low above high): the low
// end wins, so a mis-set range never yields undefined results.
float clampBetween(float value, float low, float high) { return std::max(low, std::min(value, high)); }
}  // namespace

Slider* Slider::create(const std::string& trackFile, const std::string& progressFile,
                       const std::string& thumbFile) {
    return createInitialised<Slider>(trackFile, progressFile, thumbFile);
}

bool Slider::init(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile) {
    setAnchorPoint({0.5f, 0.5f});
    track_ = Sprite::create(trackFile);
    track_->setAnchorPoint({0, 0});
    progress_ = Sprite::create(progressFile);
    progress_->setAnchorPoint({0, 0});
    thumb_ = Sprite::create(thumbFile);
    thumbNormalFile_ = thumbFile;
    addChild(track_);
    addChild(progress_);
    addChild(thumb_);
    layout();

    listenSwallowing(this);
    return true;
}

void Slider::loadBarTexture(const std::string& fileName) {
    track_->setTexture(fileName);
    layout();
}

void Slider::loadProgressBarTexture(const std::string& fileName) {
    progress_->setTexture(fileName);
    layout();
}

void Slider::loadSlidBallTextures(const std::string& normalFile, const std::string& pressedFile) {
    thumbNormalFile_ = normalFile;
    thumbPressedFile_ = pressedFile;
    thumb_->setTexture(tracking_ && !pressedFile.empty() ? pressedFile : normalFile);
    layout();
}

void Slider::setMinimumValue(float value) {
    minimum_ = value;
    value_ = clampBetween(value_, minimum_, maximum_);
    layout();
}

void Slider::setMaximumValue(float value) {
    maximum_ = value;
    value_ = clampBetween(value_, minimum_, maximum_);
    layout();
}

float Slider::getMinimumAllowedValue() const { return clampBetween(allowedMinimum_, minimum_, maximum_); }
float Slider::getMaximumAllowedValue() const { return clampBetween(allowedMaximum_, minimum_, maximum_); }

void Slider::setValue(float value) { storeValue(clampBetween(value, minimum_, maximum_)); }

void Slider::storeValue(float value) {
    value_ = value;
    layout();
    if (!changed_) return;
    // Called through a copy: the callback may replace itself or remove the
    // slider, and callers touch nothing of the slider afterwards.
    ValueChanged changed = changed_;
    changed(this);
}

float Slider::fraction() const {
    float range = maximum_ - minimum_;
    if (range <= 0) return 0;
    return clampBetween((value_ - minimum_) / range, 0, 1);
}

void Slider::layout() {
    Size track = track_->getContentSize();
    setContentSize(track);
    float f = fraction();

    // The progress image is stretched to the track and cut off at the thumb.
    Size full = progress_->getTexture()->size();
    progress_->setTextureRect({0, 0, full.width * f, full.height});
    progress_->setScale(full.width > 0 ? track.width / full.width : 1, full.height > 0 ? track.height / full.height : 1);

    thumb_->setPosition(track.width * f, track.height / 2);
}

bool Slider::hits(Vec2 world) const {
    if (!isShownInTree(*this)) return false;
    // A thin track is hard to catch; the thumb's reach counts too.
    return hitsContent(*this, world, {0, thumb_->getContentSize().height / 2});
}

void Slider::setValueFromFinger(Vec2 world) {
    Vec2 local;
    float length = getContentSize().width;
    if (!worldToLocal(*this, world, local) || length <= 0) return;
    float along = clampBetween(local.x / length, 0, 1);
    float value = minimum_ + along * (maximum_ - minimum_);
    storeValue(clampBetween(value, getMinimumAllowedValue(), getMaximumAllowedValue()));
}

bool Slider::touchBegan(const Touch& touch) {
    if (tracking_ || !hits(touch.getLocation())) return false;
    tracking_ = true;
    trackedFinger_ = touch.id;
    if (!thumbPressedFile_.empty()) thumb_->setTexture(thumbPressedFile_);
    setValueFromFinger(touch.getLocation());
    return true;
}

void Slider::touchMoved(const Touch& touch) {
    if (tracking_ && touch.id == trackedFinger_) setValueFromFinger(touch.getLocation());
}

void Slider::touchEnded(const Touch& touch) {
    if (!tracking_ || touch.id != trackedFinger_) return;
    letGo();
    setValueFromFinger(touch.getLocation());
}

void Slider::letGo() {
    tracking_ = false;
    if (!thumbPressedFile_.empty()) thumb_->setTexture(thumbNormalFile_);
}

void Slider::onColorChanged() {
    // Opacity does not cascade in the scene graph; the slider is one picture.
    if (!track_) return;
    track_->setOpacity(getOpacity());
    progress_->setOpacity(getOpacity());
    thumb_->setOpacity(getOpacity());
}

void Slider::onExit() {
    // A finger still down when the slider leaves the scene never ends here.
    if (tracking_) letGo();
    Node::onExit();
}

}  // namespace engine
