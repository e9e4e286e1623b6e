// Fuzz target: any bytes as the text of a particle file must be refused or
// accepted without a crash, a hang, a leak or undefined behaviour; what is
// accepted must decode its embedded image and run (emit, age, go idle)
// within its bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/EmitterPlist.h"
#include "engine/particles/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogEcho(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::EmitterConfig config;
    std::string error;
    if (!engine::parseEmitterPlist(text, config, error)) return 0;
    if (config.maxParticles < 0 || config.maxParticles > engine::EmitterConfig::kMaxParticlesCap) __builtin_trap();
    if (!config.textureImageData.empty()) {
        engine::DecodedImage image;
        auto result = engine::decodeEmbeddedImage(config.textureImageData, image, error);
        if (result == engine::EmbeddedImageResult::Decoded &&
            image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
            __builtin_trap();
    }
    engine::Ref<engine::ParticleSystem> system(engine::ParticleSystem::createWithConfig(config, nullptr));
    // Frame steps first, then long ones that end any short duration.
    for (float dt : {1.0f / 60, 1.0f / 60, 1.0f / 60, 0.5f, 30.0f, 1000.0f}) {
        system->update(dt);
        if (system->particleCount() > system->totalParticles()) __builtin_trap();
        system->particlePositions();
    }
    engine::ReleasePool::instance().drain();
    return 0;
}
