#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "game/app/GameRegistration.h"

using namespace douse;

namespace {

// Ten seconds: the rain of a shower or a cloud is falling, a hopper's first rocks have come and
// gone, and every list has grown to what the level needs (a draw list's items swap places as
// rocks come and go, so their storage takes a few cycles to fit all of them).
constexpr int kWarmFrames = 600;

// One frame of a running level, drawn through the recording backend as a headless run draws
// it, once the level has run for kWarmFrames frames without input. allocs_per_frame counts
// heap allocations during the timed frames (DOUSE_ALLOC_TRACE=FILE writes their stacks).
void levelFrame(benchmark::State& state, const std::string& scene) {
    auto data = std::filesystem::temp_directory_path() / ("douse-bench-level-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Screen::setOutputSize(1080, 1920);
    RecordingBackend backend(1080, 1920);
    registerGameComponents();
    {
        Engine engine({data, DOUSE_BUILT_CONTENT, true, &backend});
        if (!engine.scenes().loadSceneNow(scene)) {
            state.SkipWithError(("cannot load " + scene).c_str());
            return;
        }
        for (int i = 0; i < kWarmFrames; ++i) engine.frame(1.0 / 60);
        const int64_t before = bench::allocationCount();
        bench::traceAllocations(true);
        for (auto _ : state) engine.frame(1.0 / 60);
        bench::traceAllocations(false);
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
        state.counters["items"] = static_cast<double>(backend.items().size());
    }
    std::filesystem::remove_all(data);
}

}  // namespace

// The heavy levels of the frame-cost figures, and the first section's levels with rain.
BENCHMARK_CAPTURE(levelFrame, seesaw_9, std::string("seesaw_9"))->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelFrame, shower_6, std::string("shower_6"))->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelFrame, Section_1_1, std::string("Section_1_1"))->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelFrame, Section_1_2, std::string("Section_1_2"))->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelFrame, Section_1_5, std::string("Section_1_5"))->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelFrame, Section_1_7, std::string("Section_1_7"))->Iterations(600)->Unit(benchmark::kMicrosecond);
