#include "engine/sdk/AdNetworkWorker.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace douse {

AdNetworkWorker::AdNetworkWorker() : thread_([this] { run(); }) {}

AdNetworkWorker::~AdNetworkWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdNetworkWorker::post(std::function<void()> callback) {
    if (!callback) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(callback));
    }
    wake_.notify_one();
}

void AdNetworkWorker::waitIdle() {
    if (onWorkerThread()) return;  // a callback waiting for itself would never return
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void AdNetworkWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and nothing left to deliver
        std::function<void()> callback = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        // A failing listener must not take the thread (and every later callback) with it.
        try {
            callback();
        } catch (const std::exception& e) {
            Log::error(std::string("ad callback failed: ") + e.what());
        } catch (...) {
            Log::error("ad callback failed");
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace douse
