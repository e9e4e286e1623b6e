#pragma once
// Real sound through SDL2_mixer: one chunk per effect file (cached by name),
// one music stream. Asset names are resolved with FileUtils. Pitch is not
// supported by the mixer and is ignored; pan and gain are applied per
// channel. Trace lines match the recording backend's.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class MixerAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    // An effect is decoded whole and kept, so a long file under an effect's
    // name is refused (logged once, then silent as a missing one): past a
    // minute it is music, which is streamed.
    static constexpr double kMaxEffectSeconds = 60;
    // Opens the audio device (44100 Hz stereo); null, with a log line, when
    // it cannot be opened.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    // Always a fresh id, also when the file is missing or no channel is free
    // (then nothing is heard and the id is never playing).
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return volume_; }

    bool isPlaying(unsigned id) const { return channelOf(id) >= 0; }
    // The mixer volume (0..MIX_MAX_VOLUME) of the channel playing the id, or
    // -1 when it does not play.
    int channelVolume(unsigned id) const;

private:
    MixerAudio();
    int channelOf(unsigned id) const;
    Mix_Chunk* chunk(const std::string& file);
    // Loads an effect within kMaxEffectSeconds, or says why not.
    Mix_Chunk* loadEffect(const std::string& path, std::string& problem) const;
    void applyVolume(int channel);

    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be loaded
    Mix_Music* music_ = nullptr;
    // Per channel, the id it was last started with and that effect's gain.
    std::vector<unsigned> channelIds_;
    std::vector<float> channelGains_;
    unsigned lastId_ = 0;
    float volume_ = 1.0f;
};

}  // namespace engine
