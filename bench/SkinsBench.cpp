#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/Engine.h"
#include "game/app/GameRegistration.h"
#include "game/core/PrefManager.h"
#include "game/skins/ManStyleManager.h"

using namespace douse;

namespace {

// The built game drawn through the recording backend, so skin sprites are really read.
struct SkinBenchGame {
    SkinBenchGame() : backend(1080, 1920) {
        data = std::filesystem::temp_directory_path() / ("douse-bench-skins-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        Screen::setOutputSize(1080, 1920);
        registerGameComponents();
        ManStyleManager::resetInstance();
        engine = std::make_unique<Engine>(EngineSettings{data, DOUSE_BUILT_CONTENT, true, &backend});
    }
    ~SkinBenchGame() {
        engine.reset();
        ManStyleManager::resetInstance();
        std::filesystem::remove_all(data);
    }
    bool startLevel() {
        if (!engine->scenes().loadSceneNow("Section_1_2")) return false;
        engine->frame(1.0 / 60);  // the parts dress when the scene starts
        return true;
    }

    std::filesystem::path data;
    RecordingBackend backend;
    std::unique_ptr<Engine> engine;
};

// A level start: how many skin sprite files it reads (the first start of a run, then every
// later one) and how long the whole start takes.
void BM_SkinSpritesPerLevelStart(benchmark::State& state) {
    SkinBenchGame game;
    PrefManager::setManStyle("18");
    if (!game.startLevel()) {
        state.SkipWithError("cannot load Section_1_2");
        return;
    }
    const int first = ManStyleManager::instance().loadedSpriteCount();
    int starts = 0;
    for (auto _ : state) {
        game.startLevel();
        ++starts;
    }
    state.counters["first_start_sprites"] = first;
    state.counters["later_start_sprites"] =
        static_cast<double>(ManStyleManager::instance().loadedSpriteCount() - first) / std::max(starts, 1);
}

// Wearing another skin with the level's man on screen: every part re-dressed through
// MAN_CHANGE. Warm: both skins were worn before; cold: the skin's files are read for it.
void BM_SwitchSkin(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    SkinBenchGame game;
    if (!game.startLevel()) {
        state.SkipWithError("cannot load Section_1_2");
        return;
    }
    int id = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            SpriteCache::current()->clear();
            ManStyleManager::resetInstance();
            state.ResumeTiming();
        }
        id = (id + 1) % ManStyleManager::kSkinCount;
        ManStyleManager::instance().changeManStyle(cold ? std::to_string(id) : (id % 2 ? "18" : "9"));
    }
    state.counters["sprites_read"] = ManStyleManager::instance().loadedSpriteCount();
}

}  // namespace

BENCHMARK(BM_SkinSpritesPerLevelStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchSkin)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
