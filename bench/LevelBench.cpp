#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "game/app/GameRegistration.h"

using namespace douse;

namespace {

// One frame of a first-section level with its rain falling (drawn through the recording
// backend): the levels with a shower or a cloud are 1, 2, 5 and 7.
void BM_LevelFrameWithRain(benchmark::State& state) {
    const std::string scene = "Section_1_" + std::to_string(state.range(0));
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
        for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);  // let the rain fill the air
        for (auto _ : state) engine.frame(1.0 / 60);
        state.counters["items"] = static_cast<double>(backend.items().size());
    }
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_LevelFrameWithRain)->Arg(1)->Arg(2)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
