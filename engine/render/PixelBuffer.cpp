#include "engine/render/PixelBuffer.h"

#include <malloc.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kMappedFrom = 128 * 1024;  // glibc's default

// Large buffers are mapped memory, and unmapping memory that several
// threads touched makes the kernel flush it from every core's address
// cache: about a millisecond for a full-screen image, and a scene that ends
// frees dozens at once. A thread of its own frees them off the frame. It is
// never destroyed, so buffers freed while the program exits still find it;
// what is left then goes with the process.
class Releaser {
public:
    static Releaser& instance() {
        static Releaser* releaser = new Releaser;
        return *releaser;
    }
    void post(void* data, bool fromCalloc) {
        bool first = false;
        {
            std::lock_guard lock(mutex_);
            if (!started_) {
                std::thread([this] { run(); }).detach();
                started_ = true;
            }
            pending_.push_back({data, fromCalloc});
            first = pending_.size() == 1;  // later ones find the thread awake
        }
        if (first) wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !pending_.empty(); });
            std::vector<Block> batch;
            batch.swap(pending_);
            lock.unlock();
            for (const Block& b : batch) {
                if (b.fromCalloc)
                    std::free(b.data);
                else
                    ::operator delete(b.data);
            }
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    struct Block {
        void* data;
        bool fromCalloc;
    };
    std::vector<Block> pending_;
    bool started_ = false;
};

// glibc serves a large block from its heaps instead of mapping it once a
// block that size was freed, and each thread allocating has heaps of its
// own that keep what was freed in them. Decoding on several threads would
// leave a copy of a scene's pixels in each. Held at its default, the
// threshold keeps every pixel buffer mapped on its own and handed back
// when freed.
void keepLargeBlocksMapped() {
#ifdef __GLIBC__
    static const bool fixed = ::mallopt(M_MMAP_THRESHOLD, kMappedFrom) != 0;
    (void)fixed;
#endif
}

}  // namespace

PixelBuffer::PixelBuffer(std::size_t count) {
    if (count == 0) return;
    keepLargeBlocksMapped();
    if (count > SIZE_MAX / sizeof(std::uint32_t)) throw std::bad_alloc();
    data_ = static_cast<std::uint32_t*>(::operator new(count * sizeof(std::uint32_t)));
    size_ = count;
}

PixelBuffer PixelBuffer::zeroed(std::size_t count) {
    PixelBuffer buffer;
    if (count == 0) return buffer;
    keepLargeBlocksMapped();
    // calloc knows fresh mapped pages are zero already and writes nothing.
    buffer.data_ = static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t)));
    if (!buffer.data_) throw std::bad_alloc();
    buffer.size_ = count;
    buffer.fromCalloc_ = true;
    return buffer;
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      fromCalloc_(std::exchange(other.fromCalloc_, false)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        fromCalloc_ = std::exchange(other.fromCalloc_, false);
    }
    return *this;
}

PixelBuffer::~PixelBuffer() { release(); }

void PixelBuffer::release() {
    if (data_) Releaser::instance().post(data_, fromCalloc_);
    data_ = nullptr;
    size_ = 0;
    fromCalloc_ = false;
}

}  // namespace engine
