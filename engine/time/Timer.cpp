/*
 * Checks requests for delayed calls and passes them to the live Scheduler's TimerQueue, which is
 * looked up afresh on every call. Both delay and repeat end in TimerQueue::add, a delay being a
 * repeat of one call. Without a Scheduler, or on refused input, they return an empty handle, which
 * matches no entry, so cancelling it does nothing.
 */
#include "engine/time/Timer.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/time/TimerQueue.h"

namespace douse {
namespace {

TimerQueue* queue() {
    Scheduler* s = Scheduler::instance();
    return s ? &s->timers() : nullptr;
}

// NaN and infinities would never come due or always be due; both are mistakes.
float saneSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds)) return seconds;
    Log::warning(std::string("Timer: ") + what + " is not a finite number; using 0");
    return 0.0f;
}

}  // namespace

TimerHandle Timer::delay(float seconds, TimerAction action, Component* owner, TimeMode mode) {
    TimerQueue* q = queue();
    if (!q) {
        Log::error("Timer::delay without a Scheduler; the call never runs");
        return {};
    }
    if (!action) {
        Log::warning("Timer::delay without an action; ignored");
        return {};
    }
    return q->add(saneSeconds(seconds, "delay"), 0.0, 1, std::move(action), owner, mode);
}

TimerHandle Timer::repeat(float interval, int count, TimerAction action, Component* owner,
                          TimeMode mode) {
    TimerQueue* q = queue();
    if (!q) {
        Log::error("Timer::repeat without a Scheduler; the call never runs");
        return {};
    }
    // A count of 0 must not reach the queue: fire would decrement it to -1, which is kForever, and
    // the call would repeat endlessly.
    if (!action || count == 0 || count < kForever) {
        Log::warning("Timer::repeat without an action or with a count of " + std::to_string(count) +
                     "; ignored");
        return {};
    }
    interval = saneSeconds(interval, "interval");
    // The interval doubles as the first delay: 0.5 with a count of 3 comes due 0.5, 1.0 and 1.5
    // seconds from now.
    return q->add(interval, interval, count, std::move(action), owner, mode);
}

void Timer::cancel(TimerHandle handle) {
    if (TimerQueue* q = queue()) q->cancel(handle);
}

void Timer::cancelAll(Component* owner) {
    if (TimerQueue* q = queue()) q->cancelAll(owner);
}

bool Timer::isPending(TimerHandle handle) {
    TimerQueue* q = queue();
    return q && q->isPending(handle);
}

int Timer::pendingCount() {
    TimerQueue* q = queue();
    return q ? q->pendingCount() : 0;
}

}  // namespace douse
