#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "game/app/GameRegistration.h"
#include "game/skins/ManStyleManager.h"

using namespace douse;

namespace {

// One Home frame at the window's 540x960 through the software renderer. Arg 0: drawn whole
// every frame; arg 1: as the window's software drawing draws it, unchanged frames skipped and
// the rest redrawn only where they changed. `redrawn_percent`: the average share of the screen
// a drawn frame redrew. Pushing the pixels to the display is not counted.
void BM_HomeWindowFrame(benchmark::State& state) {
    const bool damage = state.range(0) != 0;
    const auto data = std::filesystem::temp_directory_path() / ("douse-bench-damage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Screen::setOutputSize(540, 960);
    auto sdl = SdlRenderBackend::offscreen(540, 960);
    registerGameComponents();
    ManStyleManager::resetInstance();
    {
        Engine engine({data, DOUSE_BUILT_CONTENT, true, sdl.get()});
        if (!engine.scenes().loadSceneNow("Home")) {
            state.SkipWithError("cannot load Home");
        } else {
            RenderSystem* render = RenderSystem::instance();
            sdl->setKeepsPixels(damage);
            render->setSkipsUnchangedFrames(damage);
            for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
            const int64_t drawnBefore = render->framesDrawn();
            const double shareBefore = render->damagedShare();
            for (auto _ : state) engine.frame(1.0 / 60);
            const int64_t drawn = render->framesDrawn() - drawnBefore;
            state.counters["redrawn_percent"] = drawn > 0 ? 100.0 * (render->damagedShare() - shareBefore) / double(drawn) : 0;
        }
    }
    sdl.reset();
    ManStyleManager::resetInstance();
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_HomeWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
