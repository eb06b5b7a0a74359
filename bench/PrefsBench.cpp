#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"

using namespace douse;

namespace {

// A store the size of a real save: a few dozen levels of progress plus settings.
struct BenchStore {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("douse-prefs-bench-" + std::to_string(::getpid()));
    PreferenceStore prefs{dir};
    BenchStore() {
        for (int i = 0; i < 60; ++i) prefs.setInt("level." + std::to_string(i) + ".stars", i % 4);
        prefs.setFloat("volume.music", 0.8f);
        prefs.setString("skin", "ocean");
        prefs.save();
    }
    ~BenchStore() {
        prefs.save();  // before the directory goes, not in the member's destructor after it
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A save that waits for the disk (exit, going to the background; every frame's end before saves
// moved off the main thread): serialise, write, fsync, rename, fsync dir.
void BM_PrefsSetIntAndSave(benchmark::State& state) {
    BenchStore store;
    int32_t n = 0;
    for (auto _ : state) {
        store.prefs.setInt("coins", ++n);
        benchmark::DoNotOptimize(store.prefs.save());
    }
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// A frame that changed a value, at its end: the text is made and handed to the store's thread
// (frame_us, what the frame pays), then the file is replaced there (on_disk_ms: from the
// frame's end until the new file is on disk). Medians over the iterations.
void BM_PrefsSaveAtFrameEnd(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchStore store;
    int32_t n = 0;
    std::vector<double> frame, disk;
    for (auto _ : state) {
        store.prefs.setInt("coins", ++n);
        const auto start = Clock::now();
        store.prefs.endFrame();
        const auto handedOver = Clock::now();
        store.prefs.save();  // nothing left to hand over: waits for the write
        const auto written = Clock::now();
        frame.push_back(std::chrono::duration<double, std::micro>(handedOver - start).count());
        disk.push_back(std::chrono::duration<double, std::milli>(written - start).count());
        state.SetIterationTime(std::chrono::duration<double>(handedOver - start).count());
    }
    state.counters["frame_us"] = median(frame);
    state.counters["on_disk_ms"] = median(disk);
}

// Making the text alone (what a frame's end still does on the main thread).
void BM_PrefsSerialize(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs.serialize());
}

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore store;
    int32_t n = 0;
    for (auto _ : state) store.prefs.setInt("coins", ++n);
    benchmark::DoNotOptimize(store.prefs.getInt("coins"));
}

}  // namespace

BENCHMARK(BM_PrefsSetIntAndSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsSaveAtFrameEnd)->UseManualTime()->Iterations(300)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsSerialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsSetInt);
