#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace douse {

// The thread our ad network reports its callbacks on, as a phone's ads library does: callbacks
// run one at a time, in the order they were posted, never on the game's main thread.
class AdNetworkWorker {
public:
    AdNetworkWorker();
    ~AdNetworkWorker();  // delivers what is queued, then joins
    AdNetworkWorker(const AdNetworkWorker&) = delete;
    AdNetworkWorker& operator=(const AdNetworkWorker&) = delete;

    void post(std::function<void()> callback);
    // Blocks until everything posted so far has run. Must not be called from the worker.
    void waitIdle();
    bool onWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace douse
