#include "engine/time/TimerQueue.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace douse {
namespace {

// Summed float frame times fall a hair short of round numbers; see RoutineSet.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

double TimerQueue::now(TimeMode mode) {
    return mode == TimeMode::Scaled ? Time::time() : Time::unscaledTime();
}

bool TimerQueue::ownerAlive(const TimerEntry& e) {
    if (!e.owned) return true;
    Component* c = e.owner.get();
    return c && !c->isDestroying();
}

TimerHandle TimerQueue::add(double delay, double interval, int calls, TimerAction action,
                            Component* owner, TimeMode mode) {
    auto e = std::make_unique<TimerEntry>();
    e->id = nextId_++;
    e->action = std::move(action);
    e->owned = owner != nullptr;
    e->owner = Ref<Component>(owner);
    e->mode = mode;
    e->due = now(mode) + delay;
    e->interval = interval;
    e->callsLeft = calls;
    TimerHandle handle{e->id};
    entries_.push_back(std::move(e));
    return handle;
}

TimerEntry* TimerQueue::find(TimerHandle handle) const {
    if (!handle.valid()) return nullptr;
    for (const auto& e : entries_)
        if (e->id == handle.id) return e.get();
    return nullptr;
}

void TimerQueue::cancel(TimerHandle handle) {
    if (TimerEntry* e = find(handle)) e->done = true;
}

void TimerQueue::cancelAll(Component* owner) {
    if (!owner) return;
    for (auto& e : entries_)
        if (e->owned && e->owner.get() == owner) e->done = true;
}

bool TimerQueue::isPending(TimerHandle handle) const {
    TimerEntry* e = find(handle);
    return e && !e->done && ownerAlive(*e);
}

int TimerQueue::pendingCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const auto& e) { return !e->done && ownerAlive(*e); }));
}

void TimerQueue::fire(TimerEntry& e) {
    if (e.callsLeft != Timer::kForever) --e.callsLeft;
    if (e.callsLeft == 0) e.done = true;
    else e.due = e.interval > 0.0 ? e.due + e.interval : now(e.mode);
    // Copy: the action may cancel its own entry, which must not free the running function.
    auto action = e.action;
    action();
}

void TimerQueue::step() {
    if (entries_.empty()) return;  // most frames of most levels
    // Collect what is due before running anything, so calls made or rescheduled by an action
    // wait for a later frame.
    // The kept list: a frame with calls due allocates nothing. A step inside an action (none
    // of ours does that) gets a list of its own.
    std::vector<Due> nested;
    std::vector<Due>& due = stepping_ ? nested : due_;
    due.clear();
    struct Stepping {
        bool& flag;
        bool outer = !flag;
        explicit Stepping(bool& f) : flag(f) { flag = true; }
        ~Stepping() {
            if (outer) flag = false;
        }
    } stepping(stepping_);
    for (auto& e : entries_) {
        if (e->done) continue;
        if (!ownerAlive(*e)) {
            e->done = true;
            continue;
        }
        double late = now(e->mode) - e->due;
        if (late >= -kTimeEpsilon) due.push_back({e.get(), late});
    }
    // Earliest due time first; equal ones in creation order.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.late != b.late) return a.late > b.late;
        return a.entry->id < b.entry->id;
    });
    for (const Due& d : due) {
        // An earlier action may have cancelled it or destroyed its owner.
        if (d.entry->done || !ownerAlive(*d.entry)) continue;
        fire(*d.entry);
    }
    std::erase_if(entries_, [](const auto& e) { return e->done; });
}

}  // namespace douse

