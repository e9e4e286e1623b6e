#pragma once
// The trace lines every audio backend writes, so a headless run and a run
// with real sound leave the same record.
#include <string>

namespace engine {

void traceEffectPlay(const std::string& file, unsigned id, bool loop);
void traceEffectStop(unsigned id);
void traceEffectsPause();
void traceEffectsResume();
void traceMusicPlay(const std::string& file, bool loop);
void traceMusicPause();
void traceMusicResume();
void traceEffectsVolume(float volume);

}  // namespace engine
