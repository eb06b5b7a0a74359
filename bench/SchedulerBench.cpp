/*
 * Measures what one frame costs with a Scheduler attached to the frame loop, first with nothing
 * scheduled and then with coroutines, tweens or waiting timers. Each benchmark builds its own
 * Runtime and Scheduler, joins them with addSystem, fills the scene before timing begins and then
 * times frames of a fixed 1/60 s. The three loaded runs also divide the frame's cost by the number
 * of items.
 */
#include <benchmark/benchmark.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Timer.h"
#include "engine/time/Tween.h"

using namespace douse;

namespace {

struct Holder : Component {};

// The coroutine keeps the reference, not a copy, so counter must stay alive for as long as the
// routine can be resumed. It has no end of its own.
Routine spin(int& counter) {
    for (;;) {
        ++counter;
        co_await nextFrame();
    }
}

// The frame loop with N objects and an idle scheduler: subtract from the ones below.
void BM_IdleSchedulerPerFrame(benchmark::State& state) {
    Runtime runtime;
    Scheduler scheduler;
    runtime.addSystem(&scheduler);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::create("o")->addComponent<Holder>();
    for (auto _ : state) runtime.frame(1.0 / 60);
}

// One frame with N owned routines each resumed once.
void BM_RoutinesPerFrame(benchmark::State& state) {
    Runtime runtime;
    Scheduler scheduler;
    runtime.addSystem(&scheduler);
    const int count = static_cast<int>(state.range(0));
    int counter = 0;
    for (int i = 0; i < count; ++i) {
        auto* owner = GameObject::create("r")->addComponent<Holder>();
        Routines::start(owner, spin(counter));
    }
    for (auto _ : state) runtime.frame(1.0 / 60);
    // The rate is count times iterations over elapsed time, and kInvert turns it into seconds per
    // item: 1000 routines in a 50 us frame give 50 ns each.
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame with N transform tweens moving (each loops forever so the count stays).
void BM_TweensPerFrame(benchmark::State& state) {
    Runtime runtime;
    Scheduler scheduler;
    runtime.addSystem(&scheduler);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::create("t");
        Tweens::move(go->transform(), {1, 1}, 1.0f).setLoops(-1, LoopType::Yoyo).onUpdate([] {});
    }
    for (auto _ : state) runtime.frame(1.0 / 60);
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame with N owned delayed calls waiting (none due): the cost of checking them.
void BM_PendingTimersPerFrame(benchmark::State& state) {
    Runtime runtime;
    Scheduler scheduler;
    runtime.addSystem(&scheduler);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* owner = GameObject::create("c")->addComponent<Holder>();
        // The delay is far longer than the simulated time of a run, so the number waiting stays at
        // count.
        Timer::delay(1e6f, [] {}, owner);
    }
    for (auto _ : state) runtime.frame(1.0 / 60);
    state.counters["ns_per_timer"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// Arg(1000) arrives as state.range(0), and the printed time is for the whole frame, not for one
// object.
BENCHMARK(BM_IdleSchedulerPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PendingTimersPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
