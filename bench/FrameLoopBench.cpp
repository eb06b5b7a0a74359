/*
 * Times Runtime::frame over many objects whose update only adds one, which leaves mostly the
 * loop's own cost.
 */
#include <benchmark/benchmark.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

struct Ticker : Component {
    int ticks = 0;
    void update() override { ++ticks; }
};

// One frame of the loop with N objects that each carry an update hook.
void BM_FrameLoop(benchmark::State& state) {
    Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::create("o" + std::to_string(i))->addComponent<Ticker>();
    for (auto _ : state) runtime.frame(1.0 / 60);
    // Time divided by objects and iterations, in seconds: a 50 us frame with 1000 objects shows as
    // 50n.
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
