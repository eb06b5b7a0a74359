#include "game/app/App.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <iostream>

#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/platform/Window.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "game/app/DriverScript.h"
#include "game/app/HeadlessDriver.h"
#include "game/app/GameRegistration.h"
#include "game/app/Replay.h"
#include "game/app/RunRecorder.h"
#include "game/app/ScriptPlayer.h"
#include "game/tools/HintFromLog.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelReport.h"
#include "game/tools/LevelValidator.h"
#include "game/tools/PreviewRenderer.h"
#include "game/tools/SolutionPlayback.h"
#include "game/tools/TextureOnlyBackend.h"
#include "game/tools/WorkerPool.h"
#include "game/app/StateDump.h"
#include "game/app/WindowedRun.h"
#include "game/flow/LevelManager.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstScene = "Start";

// Ctrl-C, or a test runner's kill: the run stops after its frame as a closed window does, so
// the save is written and a temporary data folder removed on the way out.
volatile std::sig_atomic_t quitSignalled = 0;
void onQuitSignal(int) { quitSignalled = 1; }

fs::path executableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// The content built beside the binary (build folder), or the installed share folder.
fs::path defaultResources() {
    fs::path dir = executableDirectory();
    for (fs::path candidate : {dir / "content", dir.parent_path() / "share" / "douse" / "content"})
        if (fs::is_directory(candidate)) return candidate;
    return dir / "content";
}

void applyDeviceSettings(const LaunchOptions& o) {
    AppInfo::setPlatform(o.platform);
    if (!o.language.empty()) AppInfo::setLanguage(o.language);
    AppInfo::setScreenSize(o.screenWidth, o.screenHeight);
    if (auto network = AppInfo::parseNetworkReachability(o.network)) AppInfo::setNetworkReachability(*network);
    if (o.remoteConfigUrl) RemoteConfigClient::setSourceUrl(*o.remoteConfigUrl);
    AppInfo::setAllowExternalOpen(!o.headless);
    // Every run's clock is its own, advanced by its frames (the window keeps it with real time).
    if (o.clock) EpochClock::setNow(*o.clock);
    else if (!o.renderPreviewsDir.empty()) EpochClock::setNow(1.7e9);  // a fixed day: the pictures must not depend on it
    else EpochClock::setNow(EpochClock::systemNowSeconds());
}

// A windowed run of the game itself is recorded; tools, replays and shipped solutions are not.
bool recordsItself(const LaunchOptions& o) {
    return !o.headless && o.replayPath.empty() && !o.playSolution && !o.validateLevels && o.checkLevel.empty() &&
           !o.recordHint && o.renderPreviewsDir.empty() && !o.levelReport && !o.worker;
}

// Reads and parses --script; false (with a message) on a missing file or a malformed line.
bool loadScript(const LaunchOptions& options, DriverScript& script) {
    if (options.scriptPath.empty()) return true;
    auto text = Files::readAllText(options.scriptPath);
    if (!text) {
        std::cerr << "douse: cannot read script \"" << options.scriptPath << "\"\n";
        return false;
    }
    std::string error;
    auto parsed = DriverScript::parse(*text, options.scriptPath, error);
    if (!parsed) {
        std::cerr << "douse: " << error << "\n";
        return false;
    }
    script = std::move(*parsed);
    return true;
}

// Where frames go: a window, an offscreen surface (headless with screenshots) or a recording
// that costs no pixels (headless without).
struct RenderTarget {
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderBackend> sdl;
    std::unique_ptr<RecordingBackend> recording;
    std::unique_ptr<TextureOnlyBackend> texturesOnly;
    RenderBackend* backend = nullptr;
};

// The flag, else the environment's DOUSE_WINDOW_DRAWING (a bad value there is logged), else auto.
SdlRenderBackend::WindowDrawing windowDrawing(const LaunchOptions& options) {
    std::string mode = options.windowDrawing;
    if (mode.empty()) {
        const char* env = std::getenv("DOUSE_WINDOW_DRAWING");
        mode = env ? env : "";
        if (!mode.empty() && mode != "auto" && mode != "gpu" && mode != "software") {
            Log::warning("DOUSE_WINDOW_DRAWING is auto, gpu or software, not \"" + mode + "\"; using auto");
            mode.clear();
        }
    }
    if (mode == "gpu") return SdlRenderBackend::WindowDrawing::accelerated;
    if (mode == "software") return SdlRenderBackend::WindowDrawing::software;
    return SdlRenderBackend::WindowDrawing::automatic;
}

bool openRenderTarget(const LaunchOptions& options, RenderTarget& target) {
    if (!options.renderPreviewsDir.empty()) {
        // The pictures are drawn on demand; the frames in between only build their draw lists.
        Screen::setOutputSize(options.screenWidth, options.screenHeight);
        target.sdl = SdlRenderBackend::offscreen(options.screenWidth, options.screenHeight);
        if (!target.sdl) {
            std::cerr << "douse: cannot create the offscreen renderer\n";
            return false;
        }
        target.texturesOnly = std::make_unique<TextureOnlyBackend>(*target.sdl);
        target.backend = target.texturesOnly.get();
        return true;
    }
    if (options.headless) {
        Screen::setOutputSize(options.screenWidth, options.screenHeight);
        if (!options.screenshots.empty()) target.sdl = SdlRenderBackend::offscreen(options.screenWidth, options.screenHeight);
        if (target.sdl) target.backend = target.sdl.get();
        else target.backend = (target.recording = std::make_unique<RecordingBackend>(options.screenWidth, options.screenHeight)).get();
        return true;
    }
    WindowOptions windowOptions;
    windowOptions.title = "Douse";
    // --screen sizes the window too, to try a phone's shape on the desktop (and a replay has
    // the recorded size, so that it matches the recording).
    if (options.screenGiven) {
        windowOptions.width = options.screenWidth;
        windowOptions.height = options.screenHeight;
    }
    target.window = Window::open(windowOptions);
    if (!target.window) {
        std::cerr << "douse: cannot open a window (try --headless)\n";
        return false;
    }
    target.sdl = SdlRenderBackend::forWindow(target.window->sdlWindow(), windowDrawing(options));
    if (!target.sdl) {
        std::cerr << "douse: cannot create a renderer\n";
        return false;
    }
    target.backend = target.sdl.get();
    target.window->updateScreenSize();
    return true;
}

WorkerSetup workerSetup(const LaunchOptions& options, const std::string& toolFlag) {
    return {options.jobs.value_or(defaultWorkerCount()), workerArguments(options, toolFlag)};
}

}  // namespace

int runApp(const LaunchOptions& given) {
    if (!given.hintFromLog.empty())  // reads a file, runs no game
        return hintFromLog(given.hintFromLog, given.startScene, given.outPath, std::cout, std::cerr);
    LaunchOptions options = given;
    std::optional<Recording> replay;
    std::string error;
    if (!options.replayPath.empty()) {
        if (!(replay = prepareReplay(options, error))) {
            std::cerr << "douse: " << error << "\n";
            return 2;
        }
        if (!error.empty()) std::cerr << "douse: " << error << "\n";
    }
    DriverScript script = replay ? replay->script : DriverScript{};
    if (!loadScript(options, script)) return 2;

    if (options.headless) Log::setQuiet(true);
    // A headless run or a replay without --data-dir gets a folder of its own, removed at exit,
    // so tests, bots and replays never touch the player's save.
    std::optional<TemporaryDirectory> temporary;
    if ((options.headless || replay) && options.dataDir.empty()) temporary.emplace();
    fs::path dataDir = !options.dataDir.empty() ? fs::path(options.dataDir)
                       : temporary             ? temporary->path()
                                               : AppInfo::dataDirectory();
    if (dataDir.empty() || !AppInfo::setDataDirectory(dataDir)) {
        std::cerr << "douse: cannot use data directory \"" << dataDir.string() << "\"\n";
        return 2;
    }
    if (replay && !writeReplayFiles(*replay, dataDir, error)) {
        std::cerr << "douse: " << error << "\n";
        return 2;
    }
    fs::path resources = options.resourcesDir.empty() ? defaultResources() : fs::path(options.resourcesDir);
    if (!fs::is_directory(resources)) {
        std::cerr << "douse: resources directory \"" << resources.string() << "\" does not exist\n";
        return 2;
    }
    applyDeviceSettings(options);
    LogFile logFile(dataDir / "douse.log");

    RenderTarget target;
    if (!openRenderTarget(options, target)) return 1;
    // Before the engine reads the save: the recording carries the files the run starts from.
    std::unique_ptr<RunRecorder> recorder;
    if (recordsItself(options)) recorder = RunRecorder::start(dataDir, optionsToRecord(options, EpochClock::nowSeconds()));

    registerGameComponents();
    Engine engine({dataDir, resources, options.headless, target.backend});
    engine.ads().setSettings(options.ads);
    if (options.validateLevels) {
        if (options.worker) return serveJobs([&](const std::string& job) { return validateLevelJob(engine, job); });
        return validateLevels(engine, std::cout, std::cerr, workerSetup(options, "--validate-levels")) == 0 ? 0 : 1;
    }
    if (options.levelReport) {
        if (options.worker) return serveJobs([&](const std::string& job) { return levelReportJob(engine, job); });
        ReportOptions report{options.startScene, options.tries, options.exceptionsPath};
        return levelReport(engine, report, workerSetup(options, "--level-report"), std::cout, std::cerr);
    }
    if (!options.renderPreviewsDir.empty())
        return renderPreviews(engine, *target.sdl, options.renderPreviewsDir, std::cout) == 0 ? 0 : 1;
    if (!options.checkLevel.empty()) return checkLevel(engine, options.checkLevel, std::cout);
    if (options.recordHint) return recordHint(engine, options.startScene, script, options.outPath, std::cout, std::cerr);
    std::unique_ptr<SolutionPlayback> solution;
    if (options.playSolution && !(solution = SolutionPlayback::prepare(options.startScene, std::cout, std::cerr)))
        return 1;
    std::string first = options.startScene.empty() ? kFirstScene : options.startScene;
    if (isSceneFile(first)) first = useSceneFile(engine, first);  // a level being edited
    // A level of the catalogue starts in its place, as from the level screen: its hint, skip
    // and next level then go where the player's would.
    if (int section = 0, level = 0; findInCatalogue(first, section, level)) LevelManager::enterLevel(section, level);
    if (!engine.scenes().loadSceneNow(first)) {
        std::cerr << "douse: cannot load the scene \"" << first << "\" (see the log above)\n";
        return 1;
    }
    if (solution && !solution->start()) return 1;

    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGTERM, onQuitSignal);
    auto stopRequested = [] { return quitSignalled != 0; };
    ScriptPlayer player(engine.runtime(), std::move(script), recorder.get());
    if (options.headless) {
        HeadlessDriver(engine, target.backend, options, player, solution.get(), stopRequested).run();
    } else {
        WindowedRun{engine,        *target.window, options.frames,      &player,
                    solution.get(), recorder.get(),  replay.has_value(), stopRequested,
                    options.frameStats}
            .run();
    }
    recorder.reset();
    if (quitSignalled) {
        std::cerr << "douse: stopped by a signal\n";
        return 1;
    }

    if (!options.dumpStatePath.empty() && !Files::writeAllText(options.dumpStatePath, dumpState())) {
        std::cerr << "douse: cannot write \"" << options.dumpStatePath << "\"\n";
        return 1;
    }
    return 0;
}

}  // namespace douse
