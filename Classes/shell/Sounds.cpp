#include "shell/Sounds.h"

#include "engine/audio/Audio.h"
#include "shell/GameState.h"

using engine::Audio;

unsigned playEffect(const std::string& file, bool loop) {
    if (MUSIC != 1) return 0;
    return Audio::get().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void stopEffect(int id) { Audio::get().stopEffect(unsigned(id)); }

void playPickupSound(const std::string& file) {
    // With sound off the last pickup's id is left as it was, not stopped.
    if (MUSIC != 1) return;
    stopEffect(Idea_Sound);
    Idea_Sound = int(playEffect(file));
}

void startWorkLoop(const std::string& file) {
    if (MUSIC != 1 || VocalSoundFlag != 0) return;
    VocalSound = int(playEffect(file, true));
    VocalSoundFlag = 1;
}

void stopWorkLoop() {
    stopEffect(VocalSound);
    VocalSoundFlag = 0;
}

void applyPlaySceneSound(bool on) {
    // The volume of 5.0 is what the scenes ask for; the audio layer clamps it.
    if (on) {
        Audio::get().resumeMusic();
        Audio::get().setEffectsVolume(5.0f);
    } else {
        Audio::get().pauseMusic();
        Audio::get().setEffectsVolume(0.0f);
    }
}
