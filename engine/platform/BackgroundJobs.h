#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace douse {

// Threads for blocking work (downloads, file reads), owned by the object the work reports to.
// Stopping asks every job to end (its stop token) and waits for it, and the destructor stops,
// so no job outlives its owner. A job hands its result to the main thread itself (through a
// MainThreadDispatcher::Poster) and touches nothing of its owner.
class BackgroundJobs {
public:
    using Job = std::function<void(std::stop_token)>;

    BackgroundJobs() = default;
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void start(Job job);
    // Asks every job to stop and waits for all of them.
    void stopAll();
    // Waits for every job to end by itself.
    void waitAll();
    size_t running() const;

private:
    struct Thread {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::vector<Thread> takeAll();
    void joinFinished();

    mutable std::mutex mutex_;
    std::vector<Thread> threads_;
};

}  // namespace douse
