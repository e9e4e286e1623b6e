/*
 * Keeps the single backend in a function-local static and creates a recording one on first use.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingAudio.h"

namespace engine {
namespace {
std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
}  // namespace

// NaN is tested first because std::clamp would hand it back unchanged.
float AudioBackend::clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

AudioBackend& Audio::get() {
    if (!installed()) installed() = std::make_unique<RecordingAudio>();
    return *installed();
}

void Audio::install(std::unique_ptr<AudioBackend> backend) { installed() = std::move(backend); }

// Asking goes through get(), so it may create the backend.
RecordingAudio* Audio::recording() { return dynamic_cast<RecordingAudio*>(&get()); }

}  // namespace engine
