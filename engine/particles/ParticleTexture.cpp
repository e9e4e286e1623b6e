/*
 * Tries a texture in order of preference: the named file first, then the embedded image. Both
 * routes ask the texture cache before doing any work and treat a placeholder as no texture. A
 * decoded image goes into the cache under the particle file's name, so a later call for that name
 * is answered without decoding.
 */
#include "engine/particles/ParticleTexture.h"

#include "engine/base/FileUtils.h"
#include "engine/particles/EmbeddedImage.h"

namespace engine {
namespace {
using Status = ParticleTexture::Status;

Texture* usable(Texture* t) { return t && !t->isPlaceholder() ? t : nullptr; }

// Only an existing file is loaded: the cache would hand back a placeholder.
Texture* fromFile(const std::string& name) {
    TextureCache& cache = TextureCache::instance();
    // A cached name is settled here: a cached placeholder gives null without looking for the file
    // again.
    if (Texture* t = cache.find(name)) return usable(t);
    if (!FileUtils::isSafeName(name) || FileUtils::instance().assetPath(name).empty()) return nullptr;
    return usable(cache.get(name));
}

ParticleTexture fromEmbedded(const std::string& base64, const std::string& plistName) {
    TextureCache& cache = TextureCache::instance();
    // A placeholder under this name does not count as a hit, so the image is still decoded.
    if (Texture* t = usable(cache.find(plistName))) return {Status::Found, t, {}};
    DecodedImage image;
    std::string error;
    switch (decodeEmbeddedImage(base64, image, error)) {
        case EmbeddedImageResult::Decoded: {
            Texture* t = Texture::createWithPixels(image.width, image.height, std::move(image.pixels), plistName);
            cache.add(plistName, t);
            return {Status::Found, t, {}};
        }
        case EmbeddedImageResult::Unsupported:
            return {Status::Unsupported, nullptr, error};
        case EmbeddedImageResult::Corrupt:
            break;
    }
    return {Status::Corrupt, nullptr, error};
}
}  // namespace

ParticleTexture findParticleTexture(const EmitterConfig& config, const std::string& plistName) {
    // A named file that yields no texture is not final, as the embedded image still gets its turn.
    if (!config.textureFileName.empty())
        if (Texture* t = fromFile(config.textureFileName)) return {Status::Found, t, {}};
    if (!config.textureImageData.empty()) return fromEmbedded(config.textureImageData, plistName);
    std::string problem = config.textureFileName.empty() ? "no texture named"
                                                         : "texture missing: " + config.textureFileName;
    return {Status::Missing, nullptr, problem};
}

}  // namespace engine
