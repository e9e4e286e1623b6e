#pragma once
// The sound rules every screen follows: an effect plays only while MUSIC is
// 1 (pitch 1, pan 0, gain 1); stopping never looks at MUSIC.
#include <string>

// Plays the effect once (or looping); returns its id, 0 when sound is off.
unsigned playEffect(const std::string& file, bool loop = false);
void stopEffect(int id);

// A tool pickup, while sound is on: stops the last pickup sound, plays this
// one, keeps its id in Idea_Sound.
void playPickupSound(const std::string& file);

// A looping work sound, started only while none runs (VocalSoundFlag 0).
void startWorkLoop(const std::string& file);
// Stops the work sound in VocalSound and clears VocalSoundFlag.
void stopWorkLoop();

// The sound state of a play scene being built or toggled: music resumed and
// effects at full volume, or music paused and effects silent.
void applyPlaySceneSound(bool on);
