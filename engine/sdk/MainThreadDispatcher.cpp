#include "engine/sdk/MainThreadDispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace douse {
namespace {

// Which dispatcher is current. Guarded by a mutex (not an atomic pointer) so that current()
// copies the queue's owner before the dispatcher's destructor can let go of it.
struct Current {
    std::mutex mutex;
    MainThreadDispatcher* dispatcher = nullptr;
};

Current& registry() {
    static Current c;
    return c;
}

}  // namespace

bool MainThreadDispatcher::Poster::post(std::function<void()> action) const {
    if (!action || !queue_) return false;
    std::lock_guard lock(queue_->mutex);
    if (!queue_->open) return false;
    queue_->actions.push_back(std::move(action));
    return true;
}

bool MainThreadDispatcher::Poster::connected() const {
    if (!queue_) return false;
    std::lock_guard lock(queue_->mutex);
    return queue_->open;
}

MainThreadDispatcher::MainThreadDispatcher() : queue_(std::make_shared<Queue>()) {
    std::lock_guard lock(registry().mutex);
    registry().dispatcher = this;
}

MainThreadDispatcher::~MainThreadDispatcher() {
    {
        std::lock_guard lock(registry().mutex);
        if (registry().dispatcher == this) registry().dispatcher = nullptr;
    }
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->open = false;
        dropped.swap(queue_->actions);
    }
    // dropped goes here, on the main thread, outside the lock.
}

MainThreadDispatcher* MainThreadDispatcher::instance() {
    std::lock_guard lock(registry().mutex);
    return registry().dispatcher;
}

MainThreadDispatcher::Poster MainThreadDispatcher::current() {
    std::lock_guard lock(registry().mutex);
    MainThreadDispatcher* d = registry().dispatcher;
    return d ? d->poster() : Poster();
}

void MainThreadDispatcher::post(std::function<void()> action) { poster().post(std::move(action)); }

size_t MainThreadDispatcher::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queue_->mutex);
        batch.swap(queue_->actions);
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
    std::lock_guard lock(queue_->mutex);
    return queue_->actions.size();
}

}  // namespace douse
