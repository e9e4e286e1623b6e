#pragma once
// A small pool of threads that share out numbered jobs (horizontal bands of
// one frame). The caller works too and returns when every job is done, so
// a frame's pixels never depend on which thread drew which band.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    static BandWorkers& shared();
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Threads that can work at once, the caller included.
    int threads() const { return threads_; }
    void run(int jobs, const std::function<void(int)>& job);

private:
    explicit BandWorkers(int threads);
    void start();
    void work();
    void drain(const std::function<void(int)>& job, int jobs);

    int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int jobs_ = 0;
    std::atomic<int> next_{0};
    int finished_ = 0;
    int busy_ = 0;
    std::uint64_t round_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
