#pragma once
#include <cstdint>
#include <memory>

#include "engine/runtime/RuntimeSystem.h"

namespace douse {

class RoutineSet;
class TimerQueue;
class TweenSet;

// Owns every routine, delayed call and tween, and advances them once a frame after all
// components' update (before lateUpdate): routines first, then delayed calls, then tweens.
// Scaled work uses Time::deltaTime(), real-time work Time::unscaledDeltaTime().
//
// The game constructs one and registers it: runtime.addSystem(&scheduler).
// Waits, delayed calls and tweens begun during frame N count time from frame N + 1.
class Scheduler : public RuntimeSystem {
public:
    Scheduler();
    ~Scheduler() override;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The live scheduler, or null.
    static Scheduler* instance();

    void afterUpdate() override;

    RoutineSet& routines() { return *routines_; }
    TimerQueue& timers() { return *timers_; }
    TweenSet& tweens() { return *tweens_; }

private:
    static Scheduler* instance_;
    std::unique_ptr<RoutineSet> routines_;
    std::unique_ptr<TimerQueue> timers_;
    std::unique_ptr<TweenSet> tweens_;
    int destroyedListener_ = 0;
};

}  // namespace douse
