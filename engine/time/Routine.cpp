/*
 * Implements how a routine waits, awaits another routine, ends or fails. A wait stores its terms
 * in the shared RoutineState and marks the waiting coroutine as the leaf, which RoutineSet resumes
 * once the wait is over. Nested routines share the outermost one's state and pass control directly
 * to each other. The Routines functions forward to the Scheduler's set.
 */
#include "engine/time/Routine.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/time/RoutineSet.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace douse {
namespace {

RoutineSet* routineSet() {
    Scheduler* s = Scheduler::instance();
    return s ? &s->routines() : nullptr;
}

void beginWait(Routine::Handle self, RoutineWait wait) {
    RoutineState* state = self.promise().state;
    if (!state) return;
    // RoutineSet treats a wait stamped with the current frame as not due, so a wait never ends in
    // the frame it began.
    wait.frame = Time::frameCount();
    state->wait = std::move(wait);
    // With nested routines this is the inner one; the outer frames stay suspended until it ends.
    state->leaf = self;
}

WaitSeconds makeWait(float duration, TimeMode mode) {
    // A NaN never compares as less than or equal to the limit, so such a wait would never end.
    if (std::isnan(duration)) {
        Log::warning("routine wait of NaN seconds; waiting one frame");
        duration = 0.0f;
    }
    return WaitSeconds{duration, mode};
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    // A nested routine hands control straight back to the one awaiting it; a failed or stopped
    // one does not, so the whole chain stops together.
    if (p.continuation && p.state && !p.state->stopRequested && !p.state->finished)
        return p.continuation;
    // Only the outermost routine marks the state finished. The noop handle returns control to
    // RoutineSet::resume, which then destroys the frames.
    if (p.state && !p.continuation) p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled, to get at its type and message.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("routine stopped by an exception: " + what);
    // Stops every level of the chain: the scheduler destroys the outermost frame.
    if (state) state->stopRequested = true;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    // Sharing the state makes the child's waits land where RoutineSet looks. Returning the child
    // starts it at once.
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // An awaited temporary lives in the awaiting frame, so destroying the outermost frame reaches
    // nested ones through here. After release there is nothing left to destroy.
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle self) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Seconds;
    wait.mode = mode;
    wait.remaining = seconds;
    beginWait(self, std::move(wait));
}

void WaitNextFrame::await_suspend(Routine::Handle self) const { beginWait(self, RoutineWait{}); }

bool WaitUntil::await_ready() const { return !predicate || predicate(); }

void WaitUntil::await_suspend(Routine::Handle self) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.predicate = std::move(predicate);
    beginWait(self, std::move(wait));
}

WaitSeconds seconds(float duration) { return makeWait(duration, TimeMode::Scaled); }
WaitSeconds realSeconds(float duration) { return makeWait(duration, TimeMode::Real); }
WaitNextFrame nextFrame() { return {}; }

WaitUntil until(std::function<bool()> predicate) {
    if (!predicate) Log::warning("until() without a condition; not waiting");
    return WaitUntil{std::move(predicate)};
}

RoutineHandle Routines::start(Component* owner, Routine routine) {
    RoutineSet* set = routineSet();
    if (!set) {
        Log::error("Routines::start without a Scheduler; the routine does not run");
        // The routine was passed by value, so its frame is destroyed on return without having run.
        return {};
    }
    return set->start(owner, std::move(routine));
}

void Routines::stop(RoutineHandle handle) {
    if (RoutineSet* set = routineSet()) set->stop(handle);
}

void Routines::stopAll(Component* owner) {
    if (RoutineSet* set = routineSet()) set->stopAll(owner);
}

bool Routines::isRunning(RoutineHandle handle) {
    RoutineSet* set = routineSet();
    return set && set->isRunning(handle);
}

int Routines::runningCount() {
    RoutineSet* set = routineSet();
    return set ? set->runningCount() : 0;
}

}  // namespace douse
