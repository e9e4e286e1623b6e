#pragma once
// A slider: a track, a progress bar filled from the track's left end up to
// the thumb, and the thumb. The value runs linearly along the track from the
// minimum at the left end to the maximum at the right end of the slider's
// own frame, which may be rotated and scaled at will (rotated 90 degrees the
// minimum sits at the top). The slider is as large as its track.
//
// The finger sets values only within the allowed range, which may be
// narrower than minimum..maximum; code may set any value in minimum..maximum.
// Every value set, by finger or code, runs the value-changed callback at once.
#include <functional>
#include <limits>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class Slider : public Node {
public:
    using ValueChanged = std::function<void(Slider* sender)>;

    static Slider* create(const std::string& trackFile, const std::string& progressFile,
                          const std::string& thumbFile);
    using Node::init;
    bool init(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile);
    const char* className() const override { return "Slider"; }

    void loadBarTexture(const std::string& fileName);
    void loadProgressBarTexture(const std::string& fileName);
    // The pressed thumb shows while a finger holds the slider; without one
    // the normal thumb stays.
    void loadSlidBallTextures(const std::string& normalFile, const std::string& pressedFile = {});

    // Changing the range keeps the value inside it, without a callback.
    void setMinimumValue(float value);
    void setMaximumValue(float value);
    float getMinimumValue() const { return minimum_; }
    float getMaximumValue() const { return maximum_; }
    // The finger's range, always within minimum..maximum; unset sides
    // reach the ends.
    void setMinimumAllowedValue(float value) { allowedMinimum_ = value; }
    void setMaximumAllowedValue(float value) { allowedMaximum_ = value; }
    float getMinimumAllowedValue() const;
    float getMaximumAllowedValue() const;

    // Clamps to minimum..maximum, stores and runs the callback (every time,
    // even when the value stays the same).
    void setValue(float value);
    float getValue() const { return value_; }
    // Sets the value-changed callback, replacing an earlier one.
    void addValueChangedListener(ValueChanged callback) { changed_ = std::move(callback); }

    Sprite* getTrack() const { return track_; }
    Sprite* getProgressBar() const { return progress_; }
    Sprite* getThumb() const { return thumb_; }

    void onColorChanged() override;
    void onExit() override;
    std::vector<std::pair<const char*, double>> dumpValues() const override { return {{"value", value_}}; }

private:
    template <class Widget>
    friend void listenSwallowing(Widget* widget);
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    // The value stays where the finger last set it.
    void touchCancelled(const Touch& touch) {
        if (tracking_ && touch.id == trackedFinger_) letGo();
    }
    bool hits(Vec2 world) const;
    void setValueFromFinger(Vec2 world);
    void letGo();
    // Stores an already clamped value, redraws and calls back.
    void storeValue(float value);
    float fraction() const;
    void layout();

    Sprite* track_ = nullptr;
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    std::string thumbNormalFile_, thumbPressedFile_;
    float minimum_ = 0, maximum_ = 1, value_ = 0;
    float allowedMinimum_ = std::numeric_limits<float>::lowest();
    float allowedMaximum_ = std::numeric_limits<float>::max();
    ValueChanged changed_;
    bool tracking_ = false;
    int trackedFinger_ = 0;
};

}  // namespace engine
