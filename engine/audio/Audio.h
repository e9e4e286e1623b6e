#pragma once
// Background music and sound effects behind one interface. The backend is
// chosen at start-up: SDL2_mixer in the window, a silent recording one
// headless. Effect ids are never reused within a run; stopping 0, an unknown
// or a finished id does nothing.
#include <memory>
#include <string>

namespace engine {

class RecordingAudio;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Clamped to 0..1 and applied to effects already playing.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

protected:
    // 0..1; NaN counts as silence.
    static float clampVolume(float volume);
};

// The game's entry point to sound.
class Audio {
public:
    // The installed backend; a recording one when none was installed.
    static AudioBackend& get();
    // Installs a backend (the previous one is destroyed); null goes back to
    // a fresh recording backend on the next get().
    static void install(std::unique_ptr<AudioBackend> backend);
    // The current backend when it is the recording one, else null.
    static RecordingAudio* recording();
};

}  // namespace engine
