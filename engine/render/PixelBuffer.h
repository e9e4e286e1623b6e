#pragma once
// Pixel memory for images that are written whole before anything reads
// them (decoded files, copies drawn from other textures), or that start
// clear (canvases). Nothing is written
// when it is claimed, unlike a vector's zero-fill: fresh pages come in as
// the writer first touches them, so a buffer claimed on the main thread and
// filled on the workers costs the main thread next to nothing. Freeing it is
// handed to a thread of its own.
#include <cstddef>
#include <cstdint>

namespace engine {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit PixelBuffer(std::size_t count);
    // Every pixel zero (clear), still without writing: large blocks come as
    // fresh pages, which are zero already.
    static PixelBuffer zeroed(std::size_t count);
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    ~PixelBuffer();

    std::uint32_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void release();
    std::uint32_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool fromCalloc_ = false;
};

}  // namespace engine
