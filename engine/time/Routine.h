#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/time/TimeMode.h"

namespace douse {

class Component;
struct RoutineState;

// A resumable routine: a C++20 coroutine that returns Routine and waits with co_await.
//
//   Routine Door::open() {
//       co_await seconds(0.5f);                  // scaled time: stands still at time scale 0
//       co_await until([this] { return unlocked; });
//       co_await slide();                        // another Routine; we continue when it ends
//   }
//   Routines::start(this, open());
//
// A Routine does nothing until started (or awaited by a running routine). Owned routines are
// stopped with their owner; a lambda coroutine must not capture what may die before it ends
// (prefer member functions and parameters by value). An owner's routine frame may be destroyed
// after the owner itself (scene loads): destructors of a routine's locals must not touch it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;          // the started routine this frame runs in
        std::coroutine_handle<> continuation;   // the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting a Routine runs it inside the awaiting one; the caller resumes when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False once started (the scheduler took it) or when default-constructed.
    bool valid() const { return static_cast<bool>(handle_); }
    Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }
    // Hands the coroutine frame over; the caller now destroys it.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// What a routine waits for. Created by the functions below; only awaitable inside a Routine.
struct WaitSeconds {
    float seconds;
    TimeMode mode;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const;
    void await_suspend(Routine::Handle self);
    void await_resume() const noexcept {}
};

// Resumes in the first frame at least this much scaled time after the wait began (time spent
// at scale 0 does not count). Zero or less waits one frame, as nextFrame.
WaitSeconds seconds(float duration);
// As seconds, in real time: runs on while the time scale is 0.
WaitSeconds realSeconds(float duration);
// Resumes in the next frame, after the components' update.
WaitNextFrame nextFrame();
// Continues at once when the predicate already holds, otherwise checks it once each frame
// (after update) and resumes in the first frame it returns true.
//
// Compiler caveat (g++ 12): a lambda written inside the co_await expression is destroyed twice
// if it captures anything with a destructor (a shared_ptr, a string, a std::function). Capture
// only references, pointers and plain values there, or name the wait first:
//     auto ready = until([state] { return state->done; });
//     co_await ready;
WaitUntil until(std::function<bool()> predicate);

// Names a started routine. Stays valid (and harmless) after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Starting and stopping routines. They are resumed by the Scheduler each frame after all
// update hooks, in the order they were started.
class Routines {
public:
    // Runs the routine at once up to its first wait, then each frame as its waits allow.
    // With an owner, the routine is stopped (its frame destroyed, no further resumes) when the
    // owner is destroyed or its object stops being active in the hierarchy; disabling the
    // component alone does not stop it. An owner that is already inactive or being destroyed
    // is refused with a warning. owner null: runs until it ends or is stopped.
    static RoutineHandle start(Component* owner, Routine routine);
    // Stopping the routine that is running now takes effect at its next wait.
    static void stop(RoutineHandle handle);
    static void stopAll(Component* owner);
    static bool isRunning(RoutineHandle handle);
    // Routines started and not yet ended or stopped.
    static int runningCount();
};

}  // namespace douse
