#pragma once
// Decoded images. Pixels are premultiplied 32-bit ARGB in native byte order
// (pixman's a8r8g8b8), row 0 at the top, one pixel per point.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class ScaledCopies;

class Texture : public Object {
public:
    // Takes premultiplied pixels of width x height; the result is autoreleased.
    static Texture* createWithPixels(int width, int height, std::vector<std::uint32_t> pixels,
                                     const std::string& name = {});
    // The same for textures the engine keeps to itself (canvases, cached
    // copies): the caller holds the only reference, nothing waits in the pool.
    static Ref<Texture> createOwned(int width, int height, std::vector<std::uint32_t> pixels,
                                    const std::string& name = {});
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    const std::string& name() const { return name_; }
    // True for the stand-in drawn when the file is missing or broken.
    bool isPlaceholder() const { return placeholder_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& mutablePixels() { ++version_; return pixels_; }
    // For writers that draw straight into the pixel memory.
    void markModified() { ++version_; }
    // Bumped whenever the pixels may have changed (caches compare it).
    std::uint64_t version() const { return version_; }
    std::uint32_t pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    // Every pixel fully opaque (worked out once per version): such a texture
    // drawn plainly over anything replaces what lies under it.
    bool isOpaque() const;
    // Pixel memory of every texture alive now, cached or not (render
    // workers make the scaled copies, hence atomic).
    static std::size_t liveBytes() { return liveBytes_.load(std::memory_order_relaxed); }
    // Scaled copies the renderer draws particles from; they go with it.
    ScaledCopies& scaledCopies() const;
    ~Texture() override;

private:
    friend class TextureCache;
    friend Texture* makePlaceholderTexture(const std::string&);
    static Texture* make(int width, int height, std::vector<std::uint32_t> pixels, const std::string& name);
    int width_ = 0, height_ = 0;
    std::string name_;
    bool placeholder_ = false;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
    mutable std::uint64_t opaqueVersion_ = ~std::uint64_t(0);
    mutable bool opaque_ = false;
    std::size_t bytes_ = 0;
    mutable std::shared_ptr<ScaledCopies> scaledCopies_;
    static inline std::atomic<std::size_t> liveBytes_ = 0;
};

// Textures by file name. A missing or undecodable file is logged once and
// replaced by a 128 x 128 placeholder whose colour depends on the name.
//
// Files are loaded within a budget on the pixel memory of all live textures
// (Texture::liveBytes): when a new image would pass it, the textures only
// the cache holds are dropped, and if it still would, the image is drawn as
// a placeholder (logged once) instead. A scene and the one it fades from
// fit with room to spare.
class TextureCache {
public:
    static TextureCache& instance();
    static constexpr int kPlaceholderSize = 128;
    static constexpr std::size_t kDefaultBudget = std::size_t(256) << 20;
    // Loads on first use; never null.
    Texture* get(const std::string& fileName);
    // The cached texture, or null; never loads.
    Texture* find(const std::string& name) const;
    // Keeps a texture made in memory under a name (replacing any before).
    void add(const std::string& name, Texture* texture);
    // Forgets every texture; textures still held by nodes stay with them,
    // and the next get() of a name reads its file again.
    void removeAll();
    // Drops only the textures that nothing but the cache holds.
    void removeUnused();
    std::size_t size() const { return textures_.size(); }
    // Tests use small budgets; the game keeps the default.
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }

private:
    Texture* load(const std::string& fileName, std::string& error);
    std::map<std::string, Ref<Texture>> textures_;
    std::size_t budget_ = kDefaultBudget;
};

Texture* makePlaceholderTexture(const std::string& name);

}  // namespace engine
