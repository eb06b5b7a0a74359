#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameRegistration.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"

using namespace douse;

namespace {

using Clock = std::chrono::steady_clock;


double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// This thread's processor time: what the frame cost without the time other programs on a
// busy machine took from it (but without any waiting of its own either).
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct FrameTime {
    double wall = 0, cpu = 0;
};

// What one scene change cost: the frame at whose end the scene was loaded, the two frames
// after it, and the worst frame from the request until the cover has lifted, in wall-clock
// time; and the worst in the main thread's processor time.
struct ChangeCost {
    double loadFrame = 0, next1 = 0, next2 = 0, worst = 0, worstCpu = 0;
};

// The game as a returning player starts it, drawn offscreen by the software renderer at a
// portrait size of the given width.
class Game {
public:
    explicit Game(int width) : width_(width), height_(width * 16 / 9) {
        std::filesystem::create_directories(dir_);
        {
            PreferenceStore seed(dir_);  // not a first launch: Home, not the first level
            seed.setString("version", AppInfo::version());
            // The daily reward's dialog opens over Home a moment after it shows: a dialog of its
            // own, not part of the scene change measured here.
            seed.setInt("DailyRewardClaimCount", 16);
        }
        Screen::setOutputSize(width_, height_);
        AppInfo::setScreenSize(width_, height_);
        AppInfo::setDataDirectory(dir_);
        EpochClock::setNow(1.7e9);
        backend_ = SdlRenderBackend::offscreen(width_, height_);
        registerGameComponents();
        LevelManager::reset();
        engine_ = std::make_unique<Engine>(EngineSettings{dir_, DOUSE_BUILT_CONTENT, true, backend_.get()});
    }
    ~Game() {
        engine_.reset();
        LevelManager::reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool ok() const { return backend_ != nullptr; }
    bool boot() { return engine_->scenes().loadSceneNow("Start"); }

    // Runs frames until `scene` is loaded and the cover has lifted (or a frame limit passes).
    bool measureChangeTo(const std::string& scene, ChangeCost& cost) {
        std::vector<FrameTime> frames;  // from the frame in which the cover was asked for
        int loadedAt = -1;
        for (int i = 0; i < 1200; ++i) {
            const std::string before = engine_->scenes().activeSceneName();
            SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance.get();
            const bool requested = !frames.empty() || (cover && cover->isAnimating);
            const FrameTime time = frame();
            cover = SceneAnimCoverManager::Instance.get();
            // From the first frame that starts with the change asked for: the loading scene's very
            // first frame, which asks for Home, is the game's start, not a change of scene.
            if (requested) frames.push_back(time);
            if (loadedAt < 0 && before != scene && engine_->scenes().activeSceneName() == scene)
                loadedAt = static_cast<int>(frames.size()) - 1;
            // Half a second after the load the cover is up and the scene runs on its own.
            if (loadedAt >= 0 && static_cast<int>(frames.size()) > loadedAt + 30 && !(cover && cover->isAnimating)) break;
        }
        if (loadedAt < 0) return false;
        cost.loadFrame = frames[loadedAt].wall;
        cost.next1 = frames[loadedAt + 1].wall;
        cost.next2 = frames[loadedAt + 2].wall;
        for (const FrameTime& f : frames) {
            cost.worst = std::max(cost.worst, f.wall);
            cost.worstCpu = std::max(cost.worstCpu, f.cpu);
        }
        return true;
    }

    // The game is on `scene` and nothing is moving any more.
    void settle(int count = 60) {
        for (int i = 0; i < count; ++i) frame();
    }

    // One frame, then a wait until the next one is due, as the window paces them (what runs on
    // other threads meanwhile, decoding ahead, gets the time it gets in play). Returns the
    // frame's own time.
    FrameTime frame() {
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadMilliseconds();
        Input::beginFrame();
        engine_->frame(1.0 / 60.0);
        EpochClock::advance(1.0 / 60.0);
        const FrameTime time{msSince(start), threadMilliseconds() - cpuStart};
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        return time;
    }

private:
    int width_, height_;
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("douse-bench-scenes-" + std::to_string(::getpid()));
    std::unique_ptr<SdlRenderBackend> backend_;
    std::unique_ptr<Engine> engine_;
};

// Asks the covered loader for a scene the way the game's buttons do.
void requestScene(const std::string& scene) {
    if (SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get()) loader->loadScene(scene);
}

// A first visit of each: Home (from the loading scene at start-up), Section, Level and a level,
// in the order a player meets them. Every repetition starts a new game, so no picture is
// decoded yet. Drawn at the window's default 540x960 and at the reference 1080x1920, where the
// software renderer's fill rate alone takes most of a frame (the cover's fade over Home needs
// about 13 ms there, before and after any of this).
void BM_SceneChange(benchmark::State& state) {
    static const char* const kTargets[] = {"Home", "Section", "Level", "Section_1_1"};
    const std::string target = kTargets[state.range(0)];
    const int width = static_cast<int>(state.range(1));
    state.SetLabel(target + " at " + std::to_string(width) + "x" + std::to_string(width * 16 / 9));
    ChangeCost cost;
    for (auto _ : state) {
        state.PauseTiming();
        Log::setQuiet(true);
        Game game(width);
        if (!game.ok() || !game.boot()) {
            state.SkipWithError("cannot start the game");
            return;
        }
        bool measured = false;
        for (const char* step : kTargets) {
            if (step == target) state.ResumeTiming();
            if (std::string(step) == "Section_1_1") {
                LevelManager::sectionIndex = 0;
                LevelManager::levelIndex = 0;
                LevelManager::playGame();
            } else if (std::string(step) != "Home") {
                requestScene(step);
            }
            ChangeCost c;
            if (!game.measureChangeTo(step, c)) {
                state.SkipWithError(("did not reach " + std::string(step)).c_str());
                return;
            }
            if (step == target) {
                cost = c;
                measured = true;
                state.PauseTiming();
                break;
            }
            game.settle();
        }
        if (!measured) state.SkipWithError("scene not measured");
        state.ResumeTiming();
    }
    state.counters["load_frame_ms"] = cost.loadFrame;
    state.counters["next_frame_ms"] = cost.next1;
    state.counters["second_frame_ms"] = cost.next2;
    state.counters["worst_frame_ms"] = cost.worst;
    state.counters["worst_frame_cpu_ms"] = cost.worstCpu;
}

}  // namespace

BENCHMARK(BM_SceneChange)
    ->ArgsProduct({{0, 1, 2, 3}, {540, 1080}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
