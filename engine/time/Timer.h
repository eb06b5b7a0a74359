#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/InplaceFunction.h"
#include "engine/time/TimeMode.h"

namespace douse {

class Component;

// Names a delayed call. Stays valid (and harmless) after the call ran or was cancelled.
struct TimerHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

// What a delayed call runs; lambdas holding a Ref or a few values stay off the heap.
using TimerAction = InplaceFunction<void()>;

// Delayed and repeating calls, run by the Scheduler each frame after the routines.
//
// A call runs in the first frame at least `seconds` after it was made (counted from the next
// frame; scaled calls stand still at time scale 0). A delay of 0 made in update runs in the
// same frame, after update. Calls due in the same frame run in order of
// due time, then in the order they were made. An owned call is dropped when its owner is
// destroyed; disabling the owner or deactivating its object does not drop it. A call made
// inside another call is run in a later frame at the earliest, even with a delay of 0.
class Timer {
public:
    static constexpr int kForever = -1;

    static TimerHandle delay(float seconds, TimerAction action, Component* owner = nullptr,
                             TimeMode mode = TimeMode::Scaled);
    // Calls action every interval seconds, the first time one interval from now, count times
    // in all (kForever: until cancelled). At most one call per frame; a call that falls behind
    // runs in the next frame and the cadence stays on its original grid. An interval of 0 or
    // less calls once every frame.
    static TimerHandle repeat(float interval, int count, TimerAction action,
                              Component* owner = nullptr, TimeMode mode = TimeMode::Scaled);

    static void cancel(TimerHandle handle);
    static void cancelAll(Component* owner);
    // Waiting to run (again): not yet due, cancelled, finished or dropped with its owner.
    static bool isPending(TimerHandle handle);
    static int pendingCount();
};

}  // namespace douse
