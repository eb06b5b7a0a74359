#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/runtime/RuntimeSystem.h"

namespace douse {

// Hands work from other threads (the SDK clients report their callbacks from their own) to the
// main thread. The queue is drained at the start of each frame, so game code only ever runs on
// the main thread.
//
// A worker keeps a Poster, never the dispatcher itself: the queue lives as long as any Poster
// does, and once the dispatcher is gone a post is refused instead of touching freed memory.
class MainThreadDispatcher : public RuntimeSystem {
    struct Queue;

public:
    // What a worker holds to reach the main thread. Copyable, safe from any thread.
    class Poster {
    public:
        Poster() = default;
        // False (and the action dropped on the calling thread) once the dispatcher is gone, or
        // for an empty Poster. An action must therefore own nothing that only the main thread
        // may destroy.
        bool post(std::function<void()> action) const;
        bool connected() const;

    private:
        friend class MainThreadDispatcher;
        explicit Poster(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
        std::shared_ptr<Queue> queue_;
    };

    MainThreadDispatcher();
    ~MainThreadDispatcher() override;  // refuses later posts; queued actions never run
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // The most recently constructed dispatcher, or nullptr once it is gone. Main thread only:
    // another thread cannot know the pointer stays valid, so it asks for current() instead.
    static MainThreadDispatcher* instance();
    // A Poster to the current dispatcher; an empty one when there is none. Any thread.
    static Poster current();

    Poster poster() const { return Poster(queue_); }
    void post(std::function<void()> action);
    // Runs what was queued before the call, in order; actions they post run on the next drain.
    // Returns how many ran.
    size_t drain();
    size_t pending() const;

    void beginFrame() override { drain(); }

private:
    struct Queue {
        std::mutex mutex;
        std::vector<std::function<void()>> actions;
        bool open = true;
    };

    std::shared_ptr<Queue> queue_;
};

}  // namespace douse
