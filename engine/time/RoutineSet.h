#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace douse {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until };
    Kind kind = Kind::NextFrame;
    TimeMode mode = TimeMode::Scaled;
    double remaining = 0.0;  // seconds left, for Kind::Seconds
    std::function<bool()> predicate;
    int64_t frame = 0;       // the frame the wait began in; it counts from the next one
};

// One started routine: the outermost coroutine frame, the innermost one that is suspended
// (nested routines share the state) and its wait.
struct RoutineState {
    uint64_t id = 0;
    bool owned = false;
    Ref<Component> owner;
    Routine::Handle top;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    bool running = false;        // resumed and on the call stack now
    bool stopRequested = false;  // stop asked while running: carried out at its next wait
    bool finished = false;       // ended, failed or stopped; the frame is gone
};

// The scheduler's routines, resumed in the order they were started.
class RoutineSet {
public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet();

    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(Component* owner);
    bool isRunning(RoutineHandle handle) const;
    int runningCount() const;
    // Stops everything (the scheduler going away).
    void clear();

    void step(float scaledDelta, float realDelta, int64_t frame);

private:
    RoutineState* find(RoutineHandle handle) const;
    static bool ownerAlive(const RoutineState& s);
    static bool isDue(RoutineState& s, float scaledDelta, float realDelta, int64_t frame);
    void resume(RoutineState& s);
    void stop(RoutineState& s);
    static void destroyFrame(RoutineState& s);

    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t nextId_ = 1;
};

}  // namespace douse
