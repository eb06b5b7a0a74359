#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/app/GameRegistration.h"
#include "game/skins/DialogCharactor.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/DialogController.h"

using namespace douse;

namespace {

// The skin gallery open over the home screen, all forty tiles and the promotion banner, on a
// 1080x1920 screen. Drawn through the recording backend (the frame's own work: layout, clipping,
// geometry) or through the software renderer that headless screenshots use (pixels too).
struct GalleryBench {
    explicit GalleryBench(bool pixels) {
        data = std::filesystem::temp_directory_path() / ("douse-bench-gallery-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        Screen::setOutputSize(1080, 1920);
        if (pixels) sdl = SdlRenderBackend::offscreen(1080, 1920);
        registerGameComponents();
        ManStyleManager::resetInstance();
        RenderBackend* backend = sdl ? static_cast<RenderBackend*>(sdl.get()) : &recording;
        engine = std::make_unique<Engine>(EngineSettings{data, DOUSE_BUILT_CONTENT, true, backend});
    }
    ~GalleryBench() {
        engine.reset();
        ManStyleManager::resetInstance();
        std::filesystem::remove_all(data);
    }
    bool home() {
        if (!engine->scenes().loadSceneNow("Home")) return false;
        frames(2);
        return true;
    }
    // The gallery, open and settled; null when the game cannot show it.
    ScrollRect* open() {
        if (!home()) return nullptr;
        DialogController* dialogs = DialogController::instance.get();
        if (!dialogs) return nullptr;
        dialogs->ShowDialog(DialogType::charactor, DialogShow::OVER_CURRENT, "bench");
        auto* gallery = dynamic_cast<DialogCharactor*>(dialogs->current.get());
        frames(60);  // the show animation ends, the tiles are laid out
        return gallery && gallery->parent ? gallery->parent->getComponentInParent<ScrollRect>() : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }

    std::filesystem::path data;
    RecordingBackend recording{1080, 1920};
    std::unique_ptr<SdlRenderBackend> sdl;
    std::unique_ptr<Engine> engine;
};

// One frame of the open gallery. Arg 0: it stands still; arg 1: the list is being flicked up
// and down its whole length (the tiles move, the clip changes every frame). The second number
// is the software renderer (1) or the recording backend (0). A frame has 16.7 ms at 60 fps.
void BM_GalleryFrame(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    GalleryBench bench(state.range(1) != 0);
    ScrollRect* list = bench.open();
    if (!list) {
        state.SkipWithError("the gallery did not open");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (scrolling) list->setVelocity(4000.0f * std::sin(frame++ * 0.05f));
        bench.engine->frame(1.0 / 60);
    }
    if (!bench.sdl) state.counters["draw_items"] = static_cast<double>(bench.recording.items().size());
}

// The home screen alone, for comparison: what the gallery adds to a frame.
void BM_HomeFrame(benchmark::State& state) {
    GalleryBench bench(state.range(0) != 0);
    if (!bench.home()) {
        state.SkipWithError("cannot load Home");
        return;
    }
    bench.frames(60);
    for (auto _ : state) bench.engine->frame(1.0 / 60);
    if (!bench.sdl) state.counters["draw_items"] = static_cast<double>(bench.recording.items().size());
}

}  // namespace

BENCHMARK(BM_HomeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GalleryFrame)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);
