#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/runtime/RuntimeSystem.h"

namespace douse {

// Hands work from other threads (the SDK clients report their callbacks from their own) to the
// main thread. post() may be called from any thread; the queue is drained at the start of each
// frame, so game code only ever runs on the main thread.
class MainThreadDispatcher : public RuntimeSystem {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher() override;
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // The most recently constructed dispatcher, or nullptr once it is gone.
    static MainThreadDispatcher* instance();

    void post(std::function<void()> action);
    // Runs what was queued before the call, in order; actions they post run on the next drain.
    // Returns how many ran.
    size_t drain();
    size_t pending() const;

    void beginFrame() override { drain(); }

private:
    static std::atomic<MainThreadDispatcher*> instance_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace douse
