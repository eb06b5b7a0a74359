#include "engine/time/Scheduler.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/RoutineSet.h"
#include "engine/time/Time.h"
#include "engine/time/TimerQueue.h"
#include "engine/time/TweenSet.h"

namespace douse {

Scheduler* Scheduler::instance_ = nullptr;

Scheduler::Scheduler()
    : routines_(std::make_unique<RoutineSet>()),
      timers_(std::make_unique<TimerQueue>()),
      tweens_(std::make_unique<TweenSet>()) {
    if (instance_) Log::warning("a second Scheduler replaces the first");
    instance_ = this;
    // Drop what a component owned as soon as it is destroyed, so no routine frame outlives it.
    if (SceneManager::hasInstance())
        destroyedListener_ = SceneManager::instance().addDestroyedListener([this](Component& c) {
            routines_->stopAll(&c);
            timers_->cancelAll(&c);
        });
}

Scheduler::~Scheduler() {
    // Routine frames go first, while the timers and tweens their destructors may touch exist.
    routines_->clear();
    timers_->clear();
    tweens_->clear();
    if (destroyedListener_ && SceneManager::hasInstance())
        SceneManager::instance().removeDestroyedListener(destroyedListener_);
    if (Runtime::exists()) Runtime::current().removeSystem(this);
    if (instance_ == this) instance_ = nullptr;
}

Scheduler* Scheduler::instance() { return instance_; }

void Scheduler::afterUpdate() {
    const int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    routines_->step(scaled, real, frame);
    timers_->step();
    tweens_->step(scaled, real, frame);
}

}  // namespace douse
