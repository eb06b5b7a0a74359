/*
 * Runs each job on its own jthread, listed with a flag that the thread sets once the job has
 * returned or thrown. Joins happen on threads already moved out of the list, so mutex_ is never
 * held while waiting for a job.
 */
#include "engine/platform/BackgroundJobs.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"

namespace douse {

BackgroundJobs::~BackgroundJobs() { stopAll(); }

void BackgroundJobs::start(Job job) {
    if (!job) return;
    joinFinished();  // a long run does not collect dead threads
    // Shared by the thread and its list entry, so it outlives whichever goes first.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([job = std::move(job), finished](std::stop_token stop) {
        // A failing job must not take the game with it.
        try {
            job(stop);
        } catch (const std::exception& e) {
            Log::error(std::string("background job failed: ") + e.what());
        } catch (...) {
            Log::error("background job failed");
        }
        *finished = true;
    });
    std::lock_guard lock(mutex_);
    threads_.push_back(Thread{std::move(thread), std::move(finished)});
}

std::vector<BackgroundJobs::Thread> BackgroundJobs::takeAll() {
    std::vector<Thread> all;
    std::lock_guard lock(mutex_);
    all.swap(threads_);
    return all;
}

void BackgroundJobs::stopAll() {
    std::vector<Thread> all = takeAll();
    // Ask all before joining any, so the jobs wind down together. A job that ignores its token
    // holds this up until it returns.
    for (auto& t : all) t.thread.request_stop();
    all.clear();  // jthread joins
}

void BackgroundJobs::waitAll() {
    std::vector<Thread> all = takeAll();
    for (auto& t : all) t.thread.join();
}

size_t BackgroundJobs::running() const {
    std::lock_guard lock(mutex_);
    // Threads taken by stopAll or waitAll no longer count, even while they still run.
    return size_t(std::count_if(threads_.begin(), threads_.end(), [](const Thread& t) { return !*t.finished; }));
}

void BackgroundJobs::joinFinished() {
    std::vector<Thread> done;
    {
        std::lock_guard lock(mutex_);
        auto split = std::stable_partition(threads_.begin(), threads_.end(), [](const Thread& t) { return !*t.finished; });
        std::move(split, threads_.end(), std::back_inserter(done));
        // Moved-from jthreads own no thread, so erasing them does not block.
        threads_.erase(split, threads_.end());
    }
    // done joins here, outside the lock.
}

}  // namespace douse
