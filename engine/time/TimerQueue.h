#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Recycling.h"
#include "engine/scene/Ref.h"
#include "engine/time/Timer.h"

namespace douse {

struct TimerEntry {
    // Entries come and go while a level runs: their blocks are recycled.
    static void* operator new(std::size_t bytes) { return recycling::take(bytes); }
    static void operator delete(void* p, std::size_t bytes) { recycling::give(p, bytes); }

    uint64_t id = 0;  // creation order
    TimerAction action;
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
    TimerHandle add(double delay, double interval, int calls, TimerAction action,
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

    struct Due {
        TimerEntry* entry;
        double late;  // how long ago it came due on its own clock
    };

    std::vector<std::unique_ptr<TimerEntry>> entries_;
    std::vector<Due> due_;
    bool stepping_ = false;
    uint64_t nextId_ = 1;
};

}  // namespace douse
