#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/EpochClock.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/app/GameRegistration.h"
#include "game/core/PrefManager.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/rewards/TimeGold.h"
#include "game/ui/rewards/TimeGoldRules.h"

using namespace douse;

namespace {

constexpr double kFrame = 1.0 / 60;

// The home screen of the built game, drawn through the recording backend, with a chest filling
// on its canvas (or none), on a held clock that moves 1/60 s a frame.
struct ChestBenchGame {
    explicit ChestBenchGame(bool withChest) : backend(1080, 1920) {
        data = std::filesystem::temp_directory_path() / ("douse-bench-rewards-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        Screen::setOutputSize(1080, 1920);
        registerGameComponents();
        EpochClock::setNow(1700000000);
        engine = std::make_unique<Engine>(EngineSettings{data, DOUSE_BUILT_CONTENT, true, &backend});
        PrefManager::setDailyRewardClaimCount(DialogDailyReward::kStepCount);  // no dialog over Home
        PrefManager::setTimeGoldBeginTime(1700000000 - 1800);
        if (!engine->scenes().loadSceneNow("Home")) return;
        if (withChest) {
            GameObject* made = Templates::instantiate("Rewards/TimeGold", {0, 0}, 0, &GameObject::find("Canvas")->transform());
            chest = made ? made->getComponent<TimeGold>() : nullptr;
        }
        frame();
    }
    ~ChestBenchGame() {
        engine.reset();
        EpochClock::useSystemClock();
        std::filesystem::remove_all(data);
    }
    void frame() {
        EpochClock::advance(kFrame);
        engine->frame(kFrame);
    }

    std::filesystem::path data;
    RecordingBackend backend;
    std::unique_ptr<Engine> engine;
    TimeGold* chest = nullptr;
};

// The chest's own update, once a frame: the clock read, its numbers, three texts, the claim
// button, the shine, the step bar and the gold.
void BM_TimeGoldUpdate(benchmark::State& state) {
    ChestBenchGame game(true);
    if (!game.chest) {
        state.SkipWithError("no chest");
        return;
    }
    for (auto _ : state) {
        EpochClock::advance(kFrame);
        game.chest->update();
        benchmark::DoNotOptimize(game.chest->coinAdd);
    }
}
BENCHMARK(BM_TimeGoldUpdate);

// The numbers alone: elapsed time, coins, the time-left and amount texts.
void BM_TimeGoldNumbers(benchmark::State& state) {
    const TimeGoldSettings settings = TimeGoldSettings::from(12, 24000);
    double now = 1800;
    for (auto _ : state) {
        now += kFrame;
        const TimeGoldState s = timeGoldStateAt(settings, timeGoldUsed(now, 0, settings.maxTime));
        std::string left = timeGoldLeftText(settings.maxTime, s.timeUsed);
        std::string amount = coinAmountText(s.coins);
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(amount);
    }
}
BENCHMARK(BM_TimeGoldNumbers);

// A whole frame of the home screen, drawn, without (0) and with (1) a filling chest: the
// difference is what the chest costs a frame, its texts re-shaped as they change included.
void BM_HomeFrameWithChest(benchmark::State& state) {
    ChestBenchGame game(state.range(0) == 1);
    for (auto _ : state) game.frame();
}
BENCHMARK(BM_HomeFrameWithChest)->Arg(0)->Arg(1);

}  // namespace
