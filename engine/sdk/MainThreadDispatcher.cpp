#include "engine/sdk/MainThreadDispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace douse {

std::atomic<MainThreadDispatcher*> MainThreadDispatcher::instance_{nullptr};

MainThreadDispatcher::MainThreadDispatcher() { instance_ = this; }

MainThreadDispatcher::~MainThreadDispatcher() {
    MainThreadDispatcher* self = this;
    instance_.compare_exchange_strong(self, nullptr);
}

MainThreadDispatcher* MainThreadDispatcher::instance() { return instance_; }

void MainThreadDispatcher::post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

size_t MainThreadDispatcher::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // One failing callback must not drop the others queued behind it.
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::error(std::string("main-thread action failed: ") + e.what());
        } catch (...) {
            Log::error("main-thread action failed");
        }
    }
    return batch.size();
}

size_t MainThreadDispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace douse
