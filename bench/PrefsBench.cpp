#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

// What a frame that changed a value costs at its end: serialise, write, fsync, rename, fsync dir.
void BM_PrefsSetIntAndSave(benchmark::State& state) {
    BenchStore store;
    int32_t n = 0;
    for (auto _ : state) {
        store.prefs.setInt("coins", ++n);
        benchmark::DoNotOptimize(store.prefs.save());
    }
}

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore store;
    int32_t n = 0;
    for (auto _ : state) store.prefs.setInt("coins", ++n);
    benchmark::DoNotOptimize(store.prefs.getInt("coins"));
}

}  // namespace

BENCHMARK(BM_PrefsSetIntAndSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsSetInt);
