#pragma once
// Decoded images. Pixels are premultiplied 32-bit ARGB in native byte order
// (pixman's a8r8g8b8), row 0 at the top, one pixel per point.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Texture : public Object {
public:
    // Takes premultiplied pixels of width x height.
    static Texture* createWithPixels(int width, int height, std::vector<std::uint32_t> pixels,
                                     const std::string& name = {});
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    const std::string& name() const { return name_; }
    // True for the stand-in drawn when the file is missing or broken.
    bool isPlaceholder() const { return placeholder_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& mutablePixels() { ++version_; return pixels_; }
    // Bumped whenever the pixels may have changed (caches compare it).
    std::uint64_t version() const { return version_; }
    std::uint32_t pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

private:
    friend class TextureCache;
    friend Texture* makePlaceholderTexture(const std::string&);
    int width_ = 0, height_ = 0;
    std::string name_;
    bool placeholder_ = false;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
};

// Textures by file name. A missing or undecodable file is logged once and
// replaced by a 128 x 128 placeholder whose colour depends on the name.
class TextureCache {
public:
    static TextureCache& instance();
    static constexpr int kPlaceholderSize = 128;
    Texture* get(const std::string& fileName);
    // Forgets every texture; textures still held by nodes stay with them.
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, Ref<Texture>> textures_;
};

Texture* makePlaceholderTexture(const std::string& name);

}  // namespace engine
