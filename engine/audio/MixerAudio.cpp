#include "engine/audio/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioTrace.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device: %s", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Without the MP3 decoder music files stay silent; effects and the rest
    // still work, so this is only worth a line.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: no MP3 decoder: %s", Mix_GetError());
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::MixerAudio() {
    int channels = Mix_AllocateChannels(kChannels);
    channelIds_.assign(static_cast<size_t>(channels), 0);
    channelGains_.assign(static_cast<size_t>(channels), 1.0f);
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    traceMusicPlay(file, loop);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    std::string path = FileUtils::instance().assetPath(file);
    if (!path.empty()) music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logOnce("audio: cannot load music " + file + (path.empty() ? ": no such asset" : ": " + std::string(Mix_GetError())));
        return;
    }
    // 1 plays once in every SDL2_mixer release; 0 meant "never" in old ones.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
}

void MixerAudio::pauseMusic() {
    traceMusicPause();
    Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    traceMusicResume();
    Mix_ResumeMusic();
}

unsigned MixerAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    unsigned id = ++lastId_;
    traceEffectPlay(file, id, loop);
    Mix_Chunk* sound = chunk(file);
    if (!sound) return id;
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) return id;
    channelIds_[size_t(channel)] = id;
    channelGains_[size_t(channel)] = clampVolume(gain);
    applyVolume(channel);
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // Full volume on both sides at the centre; 255/255 also removes any
    // panning left on the channel by an earlier effect.
    auto side = [](float share) { return static_cast<Uint8>(std::lround(255.0f * share)); };
    Mix_SetPanning(channel, side(p > 0 ? 1.0f - p : 1.0f), side(p < 0 ? 1.0f + p : 1.0f));
    return id;
}

void MixerAudio::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    traceEffectStop(id);
    Mix_HaltChannel(channel);
}

void MixerAudio::pauseAllEffects() {
    traceEffectsPause();
    // The mixer marks a paused channel with the tick count, and a count of 0
    // reads as "not paused": right after start-up, wait for the first tick.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    traceEffectsResume();
    Mix_Resume(-1);
}

void MixerAudio::setEffectsVolume(float volume) {
    volume_ = clampVolume(volume);
    traceEffectsVolume(volume_);
    for (int channel = 0; channel < static_cast<int>(channelIds_.size()); ++channel) applyVolume(channel);
}

int MixerAudio::channelVolume(unsigned id) const {
    int channel = channelOf(id);
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

// Channels are only started from this thread, so a channel that still plays
// and was last started with the id plays that id: no finished-callback (which
// would run on the audio thread) is needed to forget ended effects.
int MixerAudio::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int channel = 0; channel < static_cast<int>(channelIds_.size()); ++channel)
        if (channelIds_[size_t(channel)] == id) return Mix_Playing(channel) ? channel : -1;
    return -1;
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    std::string path = FileUtils::instance().assetPath(file);
    std::string problem = "no such asset";
    Mix_Chunk* loaded = path.empty() ? nullptr : loadEffect(path, problem);
    if (!loaded) logOnce("audio: cannot load sound " + file + ": " + problem);
    chunks_[file] = loaded;
    return loaded;
}

Mix_Chunk* MixerAudio::loadEffect(const std::string& path, std::string& problem) const {
    const std::string tooLong = "longer than " + std::to_string(int(kMaxEffectSeconds)) + " s, too long for an effect";
    // Opened as a stream first, the length is known without decoding a thing.
    if (Mix_Music* stream = Mix_LoadMUS(path.c_str())) {
        double seconds = Mix_MusicDuration(stream);
        Mix_FreeMusic(stream);
        if (seconds > kMaxEffectSeconds) {
            problem = tooLong;
            return nullptr;
        }
    }
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        problem = Mix_GetError();
        return nullptr;
    }
    // The decoded size settles it where a header lied about the length.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        if (double(loaded->alen) > kMaxEffectSeconds * bytesPerSecond) {
            Mix_FreeChunk(loaded);
            problem = tooLong;
            return nullptr;
        }
    }
    return loaded;
}

void MixerAudio::applyVolume(int channel) {
    float gain = channelGains_[size_t(channel)];
    Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * volume_ * gain)));
}

}  // namespace engine
