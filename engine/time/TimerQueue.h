#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Timer.h"

namespace douse {

struct TimerEntry {
    uint64_t id = 0;  // creation order
    std::function<void()> action;
    bool owned = false;
    Ref<Component> owner;
    TimeMode mode = TimeMode::Scaled;
    double due = 0.0;        // on the clock of mode (Time::time or Time::unscaledTime)
    double interval = 0.0;   // repeating calls only
    int callsLeft = 1;       // Timer::kForever for endless
    bool done = false;       // cancelled, finished or dropped
};

// The scheduler's delayed calls.
class TimerQueue {
public:
    TimerHandle add(double delay, double interval, int calls, std::function<void()> action,
                    Component* owner, TimeMode mode);
    void cancel(TimerHandle handle);
    void cancelAll(Component* owner);
    bool isPending(TimerHandle handle) const;
    int pendingCount() const;
    void clear() { entries_.clear(); }

    void step();

private:
    static bool ownerAlive(const TimerEntry& e);
    static double now(TimeMode mode);
    TimerEntry* find(TimerHandle handle) const;
    void fire(TimerEntry& e);

    std::vector<std::unique_ptr<TimerEntry>> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace douse
