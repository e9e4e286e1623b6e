#include "engine/render/Texture.h"

#include <functional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"

namespace engine {

Texture* Texture::createWithPixels(int width, int height, std::vector<std::uint32_t> pixels,
                                   const std::string& name) {
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(pixels);
    t->pixels_.resize(size_t(width) * size_t(height));
    t->name_ = name;
    t->autorelease();
    return t;
}

Texture* makePlaceholderTexture(const std::string& name) {
    const int n = TextureCache::kPlaceholderSize;
    std::uint32_t h = std::uint32_t(std::hash<std::string>{}(name));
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
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second.get();
    Texture* t = nullptr;
    std::string path = FileUtils::instance().assetPath(fileName);
    DecodedImage img;
    std::string error;
    if (!path.empty() && decodePngFile(path, img, error)) {
        t = Texture::createWithPixels(img.width, img.height, std::move(img.pixels), fileName);
    } else {
        logOnce("image missing or unreadable, drawing a placeholder: " + fileName +
                (error.empty() ? "" : " (" + error + ")"));
        t = makePlaceholderTexture(fileName);
    }
    textures_[fileName] = t;
    return t;
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
