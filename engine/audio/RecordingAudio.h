#pragma once
// The silent backend for headless runs and tests: it plays nothing but keeps
// the same ids and state a real mixer would, and traces every call.
//
// Without sound files there is no length to go by, so a non-looping effect
// counts as playing for kEffectSeconds of virtual (director) time, paused
// spans excluded, or until finishAll(); a looping one until it is stopped.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class RecordingAudio : public AudioBackend {
public:
    static constexpr double kEffectSeconds = 1.0;

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    // Pitch and pan are accepted and ignored, as nothing is heard.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return volume_; }

    bool isPlaying(unsigned id) const { return live(id) != nullptr; }
    bool isLooping(unsigned id) const;
    bool isPaused(unsigned id) const;
    // Effects volume times the effect's gain while it plays, else 0.
    float effectVolume(unsigned id) const;
    // Ends every non-looping effect, as if its sound had run out.
    void finishAll();

    // "" before any music was started.
    const std::string& musicFile() const { return musicFile_; }
    bool musicLooping() const { return musicLoop_; }
    bool musicPaused() const { return musicPaused_; }
    // Every effect file played, in order.
    const std::vector<std::string>& playedEffects() const { return played_; }

private:
    struct Effect {
        std::string file;
        bool loop;
        float gain;
        double playedBefore;  // seconds played up to the last pause
        double resumedAt;     // director time when it last started playing
        bool paused;
    };
    const Effect* live(unsigned id) const;
    bool finished(const Effect& effect) const;
    void forgetFinished();

    std::map<unsigned, Effect> effects_;
    unsigned lastId_ = 0;
    float volume_ = 1.0f;
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    std::vector<std::string> played_;
};

}  // namespace engine
