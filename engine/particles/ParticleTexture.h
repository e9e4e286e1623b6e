#pragma once
// Finds the image an emitter draws: the named file when it exists, else the
// image embedded in the particle file, decoded once and cached under the
// particle file's name.
#include <string>

#include "engine/base/Object.h"
#include "engine/particles/EmitterConfig.h"
#include "engine/render/Texture.h"

namespace engine {

struct ParticleTexture {
    enum class Status {
        Found,
        // Nothing to draw with (no file, no embedded image): the system runs
        // but draws nothing rather than a placeholder per particle.
        Missing,
        // The embedded image is intact but in a format we do not draw.
        Unsupported,
        // The embedded image is damaged: the particle file is unusable.
        Corrupt,
    };
    Status status = Status::Missing;
    Ref<Texture> texture;
    std::string problem;
};

ParticleTexture findParticleTexture(const EmitterConfig& config, const std::string& plistName);

}  // namespace engine
