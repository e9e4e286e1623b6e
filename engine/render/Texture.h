#pragma once
// Decoded images. Pixels are premultiplied 32-bit ARGB in native byte order
// (pixman's a8r8g8b8), row 0 at the top, one pixel per point.
//
// A texture read from a file knows its size from the file's header at once
// while its pixels are still being decoded on another thread: every reader
// of the pixels (or of whether it is a placeholder) waits for that texture
// only. A canvas keeps draws that read nothing but file textures while one
// of those decodes, or before it was first drawn into, until its own pixels
// are read. Textures belong to the main thread: pixels are settled there
// before band workers read them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngSizeMemo.h"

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
    // Pixels left unwritten for a draw that fills them whole (a copy drawn
    // with a replacing operator): nothing is spent on them until then.
    static Ref<Texture> createBlank(int width, int height);
    // Clear (every pixel zero) at no cost until first drawn into: canvases.
    static Ref<Texture> createClear(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    const std::string& name() const { return name_; }
    // True for the stand-in drawn when the file is missing or broken.
    bool isPlaceholder() const {
        settle();
        return placeholder_;
    }
    const std::vector<std::uint32_t>& pixels() const {
        settle();
        if (!buffer_.empty()) unbuffer();
        return pixels_;
    }
    // The pixels wherever they live, without making a vector of them: what
    // drawing reads, from the workers too once settled on the main thread.
    const std::uint32_t* data() const {
        settle();
        return buffer_.empty() ? pixels_.data() : buffer_.data();
    }
    std::vector<std::uint32_t>& mutablePixels() {
        settle();
        if (!buffer_.empty()) unbuffer();
        beforeWrite();
        ++version_;
        return pixels_;
    }
    // For writers that draw straight into the pixel memory.
    void markModified() {
        beforeWrite();
        ++version_;
    }
    // Bumped whenever the pixels may have changed (caches compare it).
    std::uint64_t version() const { return version_; }
    std::uint32_t pixel(int x, int y) const { return data()[size_t(y) * width_ + x]; }
    // Every pixel fully opaque (worked out once per version): such a texture
    // drawn plainly over anything replaces what lies under it.
    bool isOpaque() const;
    // Pixel memory of every texture alive now, cached or not (render
    // workers make the scaled copies, hence atomic).
    static std::size_t liveBytes() { return liveBytes_.load(std::memory_order_relaxed); }
    // Scaled copies the renderer draws particles from; they go with it.
    ScaledCopies& scaledCopies() const;
    // Waits until the pixels are in and any kept draws are done (on the main
    // thread; at once when nothing is pending).
    void settle() const {
        if (decoding_ || !keptDraws_.empty()) settlePending();
    }
    // Whether the pixels are still being decoded from the file.
    bool isDecoding() const { return bool(decoding_); }
    // Whether settle() would not wait for a decode: the pixels are in, and
    // so are those every kept draw reads (main thread).
    bool isReady() const;
    // For a writer that knows whether what it is about to write is all
    // opaque; holds until the pixels change.
    void knowOpaque(bool opaque) {
        opaque_ = opaque;
        opaqueVersion_ = version_;
    }
    // Read from a file: its pixels are those of the file and nothing writes
    // them, so a draw may read them later than it was made.
    bool isFromFile() const { return fromFile_; }
    // Draws into this texture (a canvas) run when its pixels are first read,
    // in the order kept; a write to any file texture runs them first, and so
    // does keeping too many. `reads` are the file textures they read, held
    // by the draws.
    void keepDraws(std::function<void()> draws, const std::vector<const Texture*>& reads);
    bool hasKeptDraws() const { return !keptDraws_.empty(); }
    ~Texture() override;

private:
    struct Decoding;
    friend class TextureCache;
    friend Texture* makePlaceholderTexture(const std::string&);
    static Texture* make(int width, int height, std::vector<std::uint32_t> pixels, const std::string& name);
    static Ref<Texture> withBuffer(int width, int height, PixelBuffer (*claim)(std::size_t));
    // Decodes the PNG file at `path`, whose header gave width x height, on
    // the decode threads; autoreleased.
    static Texture* decodeLater(const std::string& path, int width, int height, const std::string& name);
    void settlePending() const;
    // Takes the decoded pixels, or becomes the placeholder (logged once)
    // when the file's data turned out broken.
    void adoptDecoded() const;
    // Kept draws read file textures as they are now.
    void beforeWrite() const;
    // Moves buffered pixels into the vector that pixels() hands out (main
    // thread; the readers that want a vector are tests, tools and writers).
    void unbuffer() const;
    // Settling may turn a file texture into the placeholder, size and all.
    mutable int width_ = 0, height_ = 0;
    std::string name_;
    mutable bool placeholder_ = false;
    // Pixels live in one of the two: decoded files, blank copies and clear
    // canvases in the buffer, everything else in the vector.
    mutable std::vector<std::uint32_t> pixels_;
    mutable PixelBuffer buffer_;
    mutable std::shared_ptr<Decoding> decoding_;
    bool fromFile_ = false;
    mutable std::vector<std::function<void()>> keptDraws_;
    mutable std::vector<const Texture*> keptReads_;
    std::uint64_t version_ = 0;
    mutable std::uint64_t opaqueVersion_ = ~std::uint64_t(0);
    mutable bool opaque_ = false;
    mutable std::size_t bytes_ = 0;
    mutable std::shared_ptr<ScaledCopies> scaledCopies_;
    static inline std::atomic<std::size_t> liveBytes_ = 0;
    // Canvases with kept draws.
    static inline std::vector<const Texture*> keeping_;
};

// Textures by file name. A missing or undecodable file is logged once and
// replaced by a 128 x 128 placeholder whose colour depends on the name. A
// file whose header was sound but whose data is not is found out only once
// decoded: it becomes that placeholder then, and sprites laid out with the
// header's size draw it stretched over that size.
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
    PngSizeMemo sizes_;
    std::size_t budget_ = kDefaultBudget;
};

Texture* makePlaceholderTexture(const std::string& name);

}  // namespace engine
