#include "engine/render/BandWorkers.h"

#include <algorithm>

namespace engine {
namespace {
// Memory bandwidth, not cores, bounds compositing beyond this.
constexpr int kMaxThreads = 8;
}  // namespace

BandWorkers& BandWorkers::shared() {
    static BandWorkers workers(std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxThreads));
    return workers;
}

BandWorkers::BandWorkers(int threads) : threads_(threads) {}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void BandWorkers::start() {
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this] { work(); });
}

void BandWorkers::drain(const std::function<void(int)>& job, int jobs) {
    for (int i = next_.fetch_add(1); i < jobs; i = next_.fetch_add(1)) {
        job(i);
        std::lock_guard lock(mutex_);
        if (++finished_ == jobs_) done_.notify_all();
    }
}

void BandWorkers::work() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        // A round can end before a worker wakes for it; nothing is left then.
        if (!job_) continue;
        const auto* job = job_;
        int jobs = jobs_;
        ++busy_;
        lock.unlock();
        drain(*job, jobs);
        lock.lock();
        // run() must not start the next round while a worker could still
        // pick an index with this round's job.
        if (--busy_ == 0) done_.notify_all();
    }
}

void BandWorkers::run(int jobs, const std::function<void(int)>& job) {
    if (jobs <= 1 || threads_ <= 1) {
        for (int i = 0; i < jobs; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (workers_.empty()) start();
        job_ = &job;
        jobs_ = jobs;
        finished_ = 0;
        next_ = 0;
        ++round_;
    }
    wake_.notify_all();
    drain(job, jobs);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ == jobs_ && busy_ == 0; });
    job_ = nullptr;
}

}  // namespace engine
