#include "engine/render/DecodeQueue.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace engine {
namespace {
// A scene's images are a few dozen files of one to five megabytes decoded;
// more threads than this only contend with the frame's own workers.
constexpr int kMaxThreads = 8;
constexpr int kNiceness = 10;
}  // namespace

bool DecodeJob::take() {
    std::lock_guard lock(mutex_);
    if (state_ != State::Waiting) return false;
    state_ = State::Running;
    return true;
}

void DecodeJob::run() {
    work_();
    std::lock_guard lock(mutex_);
    state_ = State::Done;
    work_ = nullptr;
    done_.notify_all();
}

void DecodeJob::finish() {
    if (take()) {
        run();
        return;
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return state_ == State::Done; });
}

bool DecodeJob::done() {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

void DecodeJob::cancel() {
    std::lock_guard lock(mutex_);
    if (state_ != State::Waiting) return;
    state_ = State::Done;
    work_ = nullptr;
}

DecodeQueue& DecodeQueue::shared() {
    static DecodeQueue queue(std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, kMaxThreads));
    return queue;
}

DecodeQueue::DecodeQueue(int threads) : threads_(threads) {}

DecodeQueue::~DecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void DecodeQueue::post(std::shared_ptr<DecodeJob> job) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        // Threads start with the first job: a run that decodes nothing has none.
        if (workers_.empty())
            for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
        jobs_.push_back(std::move(job));
        // Waking a thread costs the caller a system call: only the first job
        // of a burst does; each thread that takes one wakes the next.
        first = jobs_.size() == 1;
    }
    if (first) wake_.notify_one();
}

void DecodeQueue::work() {
    // Frames come first: a decode thread gives way to the render workers.
    // A failure leaves it at the default priority, which only costs speed.
    (void)::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), kNiceness);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::shared_ptr<DecodeJob> job = std::move(jobs_.front());
        jobs_.pop_front();
        const bool more = !jobs_.empty();
        lock.unlock();
        if (more) wake_.notify_one();
        if (job->take()) job->run();
        job.reset();
        lock.lock();
    }
}

}  // namespace engine
