/*
 * Simulates playback by bookkeeping against the director's clock. Each started effect gets a map
 * entry under its id, and whether it still plays is worked out on demand from its accumulated
 * time, so nothing has to run per frame. Expired entries stay in the map until the next play or
 * pause-all sweeps them out, so queries by id go through live() instead of reading the map
 * directly.
 */
#include "engine/audio/RecordingAudio.h"

#include "engine/Director.h"
#include "engine/audio/AudioTrace.h"

namespace engine {
namespace {
double now() { return Director::instance().time(); }
}  // namespace

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    traceMusicPlay(file, loop);
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
}

void RecordingAudio::pauseMusic() {
    traceMusicPause();
    // With no music started there is nothing to pause, so the flag stays false.
    if (!musicFile_.empty()) musicPaused_ = true;
}

void RecordingAudio::resumeMusic() {
    traceMusicResume();
    musicPaused_ = false;
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float gain) {
    forgetFinished();
    unsigned id = ++lastId_;
    traceEffectPlay(file, id, loop);
    effects_[id] = Effect{file, loop, clampVolume(gain), 0.0, now(), false};
    played_.push_back(file);
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    // An effect past its length counts as already stopped and leaves no stop line in the trace.
    if (!live(id)) return;
    traceEffectStop(id);
    effects_.erase(id);
}

void RecordingAudio::pauseAllEffects() {
    traceEffectsPause();
    forgetFinished();
    for (auto& [id, effect] : effects_) {
        if (effect.paused) continue;
        // Banks the span since the last resume: started at 10.0 and paused at 10.4, an effect
        // keeps 0.4 s, so resumed at 15.0 it ends at about 15.6.
        effect.playedBefore += now() - effect.resumedAt;
        effect.paused = true;
    }
}

void RecordingAudio::resumeAllEffects() {
    traceEffectsResume();
    for (auto& [id, effect] : effects_) {
        if (!effect.paused) continue;
        effect.resumedAt = now();
        effect.paused = false;
    }
}

void RecordingAudio::setEffectsVolume(float volume) {
    volume_ = clampVolume(volume);
    traceEffectsVolume(volume_);
}

bool RecordingAudio::isLooping(unsigned id) const {
    const Effect* effect = live(id);
    return effect && effect->loop;
}

bool RecordingAudio::isPaused(unsigned id) const {
    const Effect* effect = live(id);
    return effect && effect->paused;
}

float RecordingAudio::effectVolume(unsigned id) const {
    const Effect* effect = live(id);
    // Multiplied on each query, so a later volume change also reaches effects already playing.
    return effect ? volume_ * effect->gain : 0.0f;
}

void RecordingAudio::finishAll() {
    std::erase_if(effects_, [](const auto& entry) { return !entry.second.loop; });
}

const RecordingAudio::Effect* RecordingAudio::live(unsigned id) const {
    auto it = effects_.find(id);
    return it == effects_.end() || finished(it->second) ? nullptr : &it->second;
}

bool RecordingAudio::finished(const Effect& effect) const {
    if (effect.loop) return false;
    double played = effect.playedBefore + (effect.paused ? 0.0 : now() - effect.resumedAt);
    return played >= kEffectSeconds;
}

void RecordingAudio::forgetFinished() {
    std::erase_if(effects_, [this](const auto& entry) { return finished(entry.second); });
}

}  // namespace engine
