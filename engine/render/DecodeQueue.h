#pragma once
// Image decoding off the frame. Jobs wait in a queue served by a few threads
// of their own; whoever needs a job's result first either takes the job from
// the queue and runs it at once, or waits for the thread already on it, so
// nobody waits for work queued ahead of theirs. A job writes only memory of
// its own, and finish() returning hands that memory over (the job's lock
// orders the writes before it).
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class DecodeJob {
public:
    // The work must not throw.
    explicit DecodeJob(std::function<void()> work) : work_(std::move(work)) {}
    // Returns once the work ran: here, unless a thread had taken it.
    void finish();
    // A job nobody needs any more is skipped if it has not started.
    void cancel();
    // Whether the work ran (or was cancelled): finish() would return at once.
    bool done();

private:
    friend class DecodeQueue;
    // Claims the job for the calling thread; false when it is taken or done.
    bool take();
    void run();

    enum class State { Waiting, Running, Done };
    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    std::function<void()> work_;
};

class DecodeQueue {
public:
    static DecodeQueue& shared();
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    void post(std::shared_ptr<DecodeJob> job);

private:
    explicit DecodeQueue(int threads);
    void work();

    int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeJob>> jobs_;
    bool stopping_ = false;
};

}  // namespace engine
