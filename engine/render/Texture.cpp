/*
 * Creates textures, tracks their pixel memory and loads image files by name. Both factories go
 * through make(), which adds a texture's bytes to a shared total; the destructor takes them off,
 * and load() weighs that total against the budget. get() tries the map, then the file, then a
 * placeholder, and stores whichever it made under the file name.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <functional>
#include <new>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"

namespace engine {

Texture* Texture::make(int width, int height, std::vector<std::uint32_t> pixels, const std::string& name) {
    auto* t = new Texture();
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    t->pixels_ = std::move(pixels);
    // A short vector is padded with transparent black and a long one cut, so an empty vector gives
    // a cleared texture of the full size.
    t->pixels_.resize(size_t(t->width_) * size_t(t->height_));
    t->name_ = name;
    // Kept as a number so the destructor subtracts exactly what was added here, whatever happens
    // to the vector later.
    t->bytes_ = t->pixels_.size() * sizeof(std::uint32_t);
    liveBytes_ += t->bytes_;
    return t;
}

Texture::~Texture() { liveBytes_ -= bytes_; }

Texture* Texture::createWithPixels(int width, int height, std::vector<std::uint32_t> pixels,
                                   const std::string& name) {
    Texture* t = make(width, height, std::move(pixels), name);
    t->autorelease();
    return t;
}

Ref<Texture> Texture::createOwned(int width, int height, std::vector<std::uint32_t> pixels,
                                  const std::string& name) {
    Texture* t = make(width, height, std::move(pixels), name);
    Ref<Texture> held(t);
    // The Ref has its own reference by now; this gives up the one from creation.
    t->release();
    return held;
}

bool Texture::isOpaque() const {
    // opaqueVersion_ starts at the largest value while version_ starts at 0, so the first call
    // scans. A texture without pixels counts as opaque.
    if (opaqueVersion_ != version_) {
        opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](std::uint32_t p) { return (p >> 24) == 0xff; });
        opaqueVersion_ = version_;
    }
    return opaque_;
}

Texture* makePlaceholderTexture(const std::string& name) {
    const int n = TextureCache::kPlaceholderSize;
    std::uint32_t h = std::uint32_t(std::hash<std::string>{}(name));
    // Masking leaves each colour channel at most 0x7f, and adding 0x40 gives 0x40 to 0xbf: no
    // carry reaches the next channel or the alpha.
    std::uint32_t fill = 0xff000000u | ((h & 0x7f7f7fu) + 0x404040u);
    std::vector<std::uint32_t> px(size_t(n) * n, fill);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (x < 4 || y < 4 || x >= n - 4 || y >= n - 4) px[size_t(y) * n + x] = 0xffff00ffu;
    Texture* t = Texture::createWithPixels(n, n, std::move(px), name);
    t->placeholder_ = true;
    return t;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::get(const std::string& fileName) {
    if (Texture* t = find(fileName)) return t;
    std::string error;
    Texture* t = nullptr;
    // Short of memory the image is drawn as a placeholder like any other
    // that cannot be loaded; the game goes on.
    try {
        t = load(fileName, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    if (!t) {
        logOnce("image missing or unreadable, drawing a placeholder: " + fileName +
                (error.empty() ? "" : " (" + error + ")"));
        t = makePlaceholderTexture(fileName);
    }
    // Placeholders are stored too, so a bad file isn't read again on each call, only after its
    // entry is dropped.
    textures_[fileName] = t;
    return t;
}

Texture* TextureCache::load(const std::string& fileName, std::string& error) {
    std::string path = FileUtils::instance().assetPath(fileName);
    // error stays empty on this path, so the log line gives no reason in brackets.
    if (path.empty()) return nullptr;
    int width = 0, height = 0;
    if (!readPngSize(path, width, height, error)) return nullptr;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t);
    // The size comes from the header alone, so room is made before the pixels are decoded. A 1000
    // x 1000 image needs 4,000,000 bytes; reaching the budget exactly still fits.
    if (Texture::liveBytes() + bytes > budget_) removeUnused();
    if (Texture::liveBytes() + bytes > budget_) {
        error = "over the texture budget of " + std::to_string(budget_ >> 20) + " MiB";
        return nullptr;
    }
    DecodedImage img;
    if (!decodePngFile(path, img, error)) return nullptr;
    return Texture::createWithPixels(img.width, img.height, std::move(img.pixels), fileName);
}

Texture* TextureCache::find(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::add(const std::string& name, Texture* texture) {
    if (texture)
        textures_[name] = texture;
    else
        textures_.erase(name);
}

void TextureCache::removeAll() { textures_.clear(); }

void TextureCache::removeUnused() {
    // A count of 1 is the map's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace engine
