/*
 * Owns pixel memory from load to release and puts work off until someone reads the pixels.
 * TextureCache first learns an image's size, checks the budget and posts a decode; the first
 * reader goes through settle(), which takes in the decoded pixels or a placeholder, then runs the
 * draws kept on a canvas. Pixels sit in buffer_ or pixels_, version_ tells caches when they may
 * have changed, and liveBytes_ must follow each change of bytes_ because the budget is judged by
 * it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <functional>
#include <new>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/PngCodec.h"

namespace engine {

// What a decode thread hands over. The job holds the result, the texture
// holds both: a texture dropped early leaves its job nothing to write into
// but the result the job itself keeps alive.
struct Texture::Decoding {
    struct Result {
        DecodedPixels image;
        std::string error;
        bool ok = false;
    };
    std::shared_ptr<Result> result;
    std::shared_ptr<DecodeJob> job;
};

namespace {

std::string unreadableMessage(const std::string& fileName, const std::string& error) {
    return "image missing or unreadable, drawing a placeholder: " + fileName + (error.empty() ? "" : " (" + error + ")");
}

std::vector<std::uint32_t> placeholderPixels(const std::string& name, int width, int height) {
    std::uint32_t h = std::uint32_t(std::hash<std::string>{}(name));
    // Each colour channel of the hash is masked to 0..0x7f, then raised by 0x40, giving
    // 0x40..0xbf: no carry spills into the next channel, and full alpha makes the colour valid as
    // premultiplied.
    std::uint32_t fill = 0xff000000u | ((h & 0x7f7f7fu) + 0x404040u);
    std::vector<std::uint32_t> px(size_t(width) * size_t(height), fill);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < 4 || y < 4 || x >= width - 4 || y >= height - 4) px[size_t(y) * size_t(width) + size_t(x)] = 0xffff00ffu;
    return px;
}

}  // namespace

Texture* Texture::make(int width, int height, std::vector<std::uint32_t> pixels, const std::string& name) {
    auto* t = new Texture();
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    t->pixels_ = std::move(pixels);
    // A short or empty list is filled up with zeros and a longer one cut, so the vector matches
    // width times height whatever was passed.
    t->pixels_.resize(size_t(t->width_) * size_t(t->height_));
    t->name_ = name;
    t->bytes_ = t->pixels_.size() * sizeof(std::uint32_t);
    liveBytes_ += t->bytes_;
    return t;
}

Texture::~Texture() {
    if (decoding_) decoding_->job->cancel();
    // keeping_ holds plain pointers, so a canvas dropped with draws still kept must take itself
    // off; those draws never run.
    if (!keptDraws_.empty()) std::erase(keeping_, this);
    liveBytes_ -= bytes_;
}

Texture* Texture::decodeLater(const std::string& path, int width, int height, const std::string& name) {
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->name_ = name;
    t->fromFile_ = true;
    // Counted now: the budget holds with the pixels still on their way.
    t->bytes_ = std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t);
    liveBytes_ += t->bytes_;
    auto result = std::make_shared<Decoding::Result>();
    auto job = std::make_shared<DecodeJob>([result, path, width, height] {
        try {
            result->ok = decodePngFile(path, result->image, result->error);
        } catch (const std::bad_alloc&) {
            result->error = "out of memory";
        }
        // The file may have been replaced since its header was read.
        if (result->ok && (result->image.width != width || result->image.height != height)) {
            result->ok = false;
            result->error = "changed while it was read";
        }
        if (!result->ok) result->image = {};
    });
    t->decoding_ = std::make_shared<Decoding>(Decoding{result, job});
    DecodeQueue::shared().post(std::move(job));
    t->autorelease();
    return t;
}

bool Texture::isReady() const {
    return (!decoding_ || decoding_->job->done()) &&
           std::all_of(keptReads_.begin(), keptReads_.end(), [](const Texture* t) { return t->isReady(); });
}

void Texture::keepDraws(std::function<void()> draws, const std::vector<const Texture*>& reads) {
    // A canvas drawn into but never shown would keep them all.
    constexpr std::size_t kMaxKept = 32;
    // With 32 already kept, all of them run now and the new one starts a fresh list, so the order
    // holds.
    if (keptDraws_.size() >= kMaxKept) settle();
    // Only the first kept draw registers the canvas, so it stands in keeping_ once.
    if (keptDraws_.empty()) keeping_.push_back(this);
    keptDraws_.push_back(std::move(draws));
    keptReads_.insert(keptReads_.end(), reads.begin(), reads.end());
    // Caches of the old pixels are stale from here on.
    ++version_;
}

void Texture::settlePending() const {
    if (decoding_) adoptDecoded();
    if (keptDraws_.empty()) return;
    std::erase(keeping_, this);
    // The list is taken out before it runs: a draw that reads this canvas calls settle(), which
    // must find nothing pending or it would run the draws again.
    std::vector<std::function<void()>> draws = std::move(keptDraws_);
    keptDraws_.clear();
    keptReads_.clear();
    for (auto& draw : draws) draw();
}

void Texture::beforeWrite() const {
    if (!fromFile_ || keeping_.empty()) return;
    // Each settle() erases its canvas from keeping_, so the loop walks a copy.
    std::vector<const Texture*> canvases = keeping_;
    for (const Texture* canvas : canvases) canvas->settle();
}

void Texture::adoptDecoded() const {
    // Moving decoding_ out leaves it null, so later settles skip this step. finish() has to come
    // before the result is read, since the job writes it on a decode thread.
    std::shared_ptr<Decoding> decoding = std::move(decoding_);
    decoding->job->finish();
    Decoding::Result& result = *decoding->result;
    if (result.ok) {
        buffer_ = std::move(result.image.pixels);
        // Worked out while decoding, off the frame.
        opaque_ = result.image.opaque;
        // Marks the flag as current, so isOpaque() need not scan; after a failed decode it stays
        // stale and the placeholder is scanned when asked about.
        opaqueVersion_ = version_;
        return;
    }
    logOnce(unreadableMessage(name_, result.error));
    // The usual placeholder, drawn over the box the header laid out: small,
    // so a decode that failed for want of memory still gets one.
    liveBytes_ -= bytes_;
    // For a 1024 x 1024 image the count goes from 4 MiB to 128 x 128 x 4 bytes, 64 KiB; without
    // both corrections the budget would drift.
    width_ = height_ = TextureCache::kPlaceholderSize;
    pixels_ = placeholderPixels(name_, width_, height_);
    bytes_ = pixels_.size() * sizeof(std::uint32_t);
    liveBytes_ += bytes_;
    placeholder_ = true;
}

Texture* Texture::createWithPixels(int width, int height, std::vector<std::uint32_t> pixels,
                                   const std::string& name) {
    Texture* t = make(width, height, std::move(pixels), name);
    t->autorelease();
    return t;
}

Ref<Texture> Texture::withBuffer(int width, int height, PixelBuffer (*claim)(std::size_t)) {
    Ref<Texture> t = createOwned(0, 0, {});
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    t->buffer_ = claim(std::size_t(t->width_) * std::size_t(t->height_));
    t->bytes_ = t->buffer_.size() * sizeof(std::uint32_t);
    liveBytes_ += t->bytes_;
    return t;
}

Ref<Texture> Texture::createBlank(int width, int height) {
    return withBuffer(width, height, [](std::size_t count) { return PixelBuffer(count); });
}

Ref<Texture> Texture::createClear(int width, int height) { return withBuffer(width, height, PixelBuffer::zeroed); }

// Pointers got earlier from data() are dead after this, as the buffer is freed. The pixel count is
// the same, so bytes_ stays.
void Texture::unbuffer() const {
    pixels_.assign(buffer_.data(), buffer_.data() + buffer_.size());
    buffer_ = PixelBuffer();
}

Ref<Texture> Texture::createOwned(int width, int height, std::vector<std::uint32_t> pixels,
                                  const std::string& name) {
    Texture* t = make(width, height, std::move(pixels), name);
    Ref<Texture> held(t);
    // Drops the reference the texture was created with. It must follow the making of held, or the
    // texture would be destroyed here.
    t->release();
    return held;
}

bool Texture::isOpaque() const {
    settle();
    // opaqueVersion_ starts at the largest 64-bit value, so a first call without a known answer
    // scans. A texture with no pixels counts as opaque.
    if (opaqueVersion_ != version_) {
        const std::uint32_t* p = data();
        opaque_ = std::all_of(p, p + std::size_t(width_) * std::size_t(height_),
                              [](std::uint32_t q) { return (q >> 24) == 0xff; });
        opaqueVersion_ = version_;
    }
    return opaque_;
}

Texture* makePlaceholderTexture(const std::string& name) {
    const int n = TextureCache::kPlaceholderSize;
    Texture* t = Texture::createWithPixels(n, n, placeholderPixels(name, n, n), name);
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
        logOnce(unreadableMessage(fileName, error));
        t = makePlaceholderTexture(fileName);
    }
    // Placeholders are cached too, so a failed name is not tried again until its entry is removed.
    textures_[fileName] = t;
    return t;
}

Texture* TextureCache::load(const std::string& fileName, std::string& error) {
    const std::string path = FileUtils::instance().assetLocation(fileName);
    if (path.empty()) return nullptr;
    int width = 0, height = 0;
    // A file whose header was read before is known again by its one stat;
    // any other is looked for first, so that a missing one is told as missing.
    if (!sizes_.remembered(path, width, height) &&
        (!FileUtils::exists(path) || !sizes_.read(path, width, height, error)))
        return nullptr;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t);
    // Unused textures are dropped only under pressure, then the total is read again. With 250 MiB
    // live and a budget of 256, a 2048 x 2048 image adds 16 MiB and triggers it; landing exactly
    // on the budget is allowed.
    if (Texture::liveBytes() + bytes > budget_) removeUnused();
    if (Texture::liveBytes() + bytes > budget_) {
        error = "over the texture budget of " + std::to_string(budget_ >> 20) + " MiB";
        return nullptr;
    }
    return Texture::decodeLater(path, width, height, fileName);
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
    // A count of one is the map's own reference. Entries can be dereferenced unchecked because
    // add() erases a name given null and get() stores a placeholder on failure.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace engine
