#include "game/app/App.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"
#include "game/app/DriverScript.h"
#include "game/app/GameRegistration.h"
#include "game/app/LevelCheck.h"
#include "game/app/LevelValidator.h"
#include "game/app/PreviewRenderer.h"
#include "game/app/SolutionPlayback.h"
#include "game/app/TextureOnlyBackend.h"
#include "game/app/StateDump.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int64_t kDefaultHeadlessFrames = 600;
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

// Where a tap on an object lands: the centre of a UI element, or the object's world position
// seen through the main camera.
std::optional<Vec2> screenPointOf(GameObject& object) {
    if (object.getComponent<RectTransform>()) return EventSystem::screenCenterOf(object);
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return camera->worldToScreenPoint(object.transform().position());
}

class HeadlessDriver {
public:
    HeadlessDriver(Engine& engine, RenderBackend* backend, const LaunchOptions& options, DriverScript script,
                   SolutionPlayback* solution)
        : engine_(engine), backend_(backend), options_(options), script_(std::move(script)), solution_(solution),
          shots_(options.screenshots) {
        std::stable_sort(shots_.begin(), shots_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    }

    void run() {
        int64_t frames = options_.frames.value_or(kDefaultHeadlessFrames);
        size_t next = 0;
        for (int64_t done = 0; done < frames && !quitSignalled; ++done) {
            Input::beginFrame();
            releasePendingTap();
            while (next < script_.actions.size() && script_.actions[next].frame <= done) apply(script_.actions[next++]);
            if (solution_) solution_->beforeFrame();
            engine_.frame(kFrameSeconds);
            if (solution_) solution_->afterFrame();
            EpochClock::advance(kFrameSeconds);
            takeScreenshots(done + 1);
        }
        takeScreenshots(INT64_MAX);  // past the last frame: the last frame drawn
    }

private:
    void apply(const ScriptAction& a) {
        using K = ScriptAction::Kind;
        switch (a.kind) {
            case K::Press: Input::pointerDown(Screen::referenceToScreen(a.point)); break;
            case K::Move: Input::pointerMove(Screen::referenceToScreen(a.point)); break;
            case K::Release: Input::pointerUp(Screen::referenceToScreen(a.point)); break;
            case K::Key: Input::pressBack(); break;
            case K::Clock: EpochClock::advance(a.seconds); break;
            case K::Background:
                engine_.runtime().setApplicationPaused(true);
                EpochClock::advance(a.seconds);
                engine_.runtime().setApplicationPaused(false);
                break;
            case K::TapObject: tapObject(a); break;
        }
    }

    // Presses over the object now and releases on the next frame, like a tap.
    void tapObject(const ScriptAction& a) {
        GameObject* object = GameObject::find(a.text);
        std::optional<Vec2> point = object ? screenPointOf(*object) : std::nullopt;
        if (!point) {
            Log::error("script line " + std::to_string(a.line) + ": tapObject \"" + a.text +
                       (object ? "\": no camera to locate it" : "\": no such active object"));
            return;
        }
        Input::pointerDown(*point);
        pendingRelease_ = *point;
    }

    void releasePendingTap() {
        if (!pendingRelease_) return;
        Input::pointerUp(*pendingRelease_);
        pendingRelease_.reset();
    }

    void takeScreenshots(int64_t framesDone) {
        while (nextShot_ < shots_.size() && shots_[nextShot_].frame <= framesDone) {
            const auto& shot = shots_[nextShot_++];
            if (!backend_ || !backend_->saveScreenshot(shot.path))
                Log::error("screenshot \"" + shot.path + "\" could not be written");
        }
    }

    Engine& engine_;
    RenderBackend* backend_;
    const LaunchOptions& options_;
    DriverScript script_;
    SolutionPlayback* solution_;
    std::vector<ScreenshotRequest> shots_;
    size_t nextShot_ = 0;
    std::optional<Vec2> pendingRelease_;
};

// The windowed game: real time, SDL events, vsync or a sleeping pacer. A solution being played
// gets fixed 1/60 s frames paced at 60 a second, so that it plays frame for frame as it does
// headless (a script's drags are timed in frames).
int runWindowed(Engine& engine, Window& window, bool vsync, std::optional<int64_t> frames, SolutionPlayback* solution) {
    window.setBackgroundCallback([&](bool inBackground) { engine.runtime().setApplicationPaused(inBackground); });
    FramePacer pacer(vsync && !solution);
    for (int64_t done = 0; !window.quitRequested() && !quitSignalled && (!frames || done < *frames); ++done) {
        Input::beginFrame();
        window.pumpEvents();
        AppInfo::setScreenSize(Screen::outputWidth(), Screen::outputHeight());
        double seconds = pacer.waitForNextFrame();
        if (solution) {
            solution->beforeFrame();
            engine.frame(kFrameSeconds);
            solution->afterFrame();
        } else {
            engine.frame(seconds);
        }
    }
    return 0;
}

void applyDeviceSettings(const LaunchOptions& o) {
    AppInfo::setPlatform(o.platform);
    if (!o.language.empty()) AppInfo::setLanguage(o.language);
    AppInfo::setScreenSize(o.screenWidth, o.screenHeight);
    if (auto network = AppInfo::parseNetworkReachability(o.network)) AppInfo::setNetworkReachability(*network);
    AppInfo::setAllowExternalOpen(!o.headless);
    if (o.clock) EpochClock::setNow(*o.clock);
    else if (!o.renderPreviewsDir.empty()) EpochClock::setNow(1.7e9);  // a fixed day: the pictures must not depend on it
    else if (o.headless) EpochClock::setNow(EpochClock::systemNowSeconds());  // then advanced per frame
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
    target.window = Window::open(windowOptions);
    if (!target.window) {
        std::cerr << "douse: cannot open a window (try --headless)\n";
        return false;
    }
    target.sdl = SdlRenderBackend::forWindow(target.window->sdlWindow());
    if (!target.sdl) {
        std::cerr << "douse: cannot create a renderer\n";
        return false;
    }
    target.backend = target.sdl.get();
    target.window->updateScreenSize();
    return true;
}

}  // namespace

int runApp(const LaunchOptions& options) {
    DriverScript script;
    if (!loadScript(options, script)) return 2;

    if (options.headless) Log::setQuiet(true);
    // A headless run without --data-dir gets a folder of its own, removed at exit, so tests and
    // bots never touch the player's save.
    std::optional<TemporaryDirectory> temporary;
    if (options.headless && options.dataDir.empty()) temporary.emplace();
    fs::path dataDir = !options.dataDir.empty() ? fs::path(options.dataDir)
                       : temporary             ? temporary->path()
                                               : AppInfo::dataDirectory();
    if (dataDir.empty() || !AppInfo::setDataDirectory(dataDir)) {
        std::cerr << "douse: cannot use data directory \"" << dataDir.string() << "\"\n";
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

    registerGameComponents();
    Engine engine({dataDir, resources, options.headless, target.backend});
    engine.ads().setSettings(options.ads);
    if (options.validateLevels) return validateLevels(engine, std::cout) == 0 ? 0 : 1;
    if (!options.renderPreviewsDir.empty())
        return renderPreviews(engine, *target.sdl, options.renderPreviewsDir, std::cout) == 0 ? 0 : 1;
    if (!options.checkLevel.empty()) return checkLevel(engine, options.checkLevel, std::cout);
    if (options.recordHint) return recordHint(engine, options.startScene, script, options.outPath, std::cout, std::cerr);
    std::unique_ptr<SolutionPlayback> solution;
    if (options.playSolution && !(solution = SolutionPlayback::prepare(options.startScene, std::cout, std::cerr)))
        return 1;
    std::string first = options.startScene.empty() ? kFirstScene : options.startScene;
    if (isSceneFile(first)) first = useSceneFile(engine, first);  // a level being edited
    if (!engine.scenes().loadSceneNow(first)) {
        std::cerr << "douse: cannot load the scene \"" << first << "\" (see the log above)\n";
        return 1;
    }
    if (solution && !solution->start()) return 1;

    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGTERM, onQuitSignal);
    if (options.headless) HeadlessDriver(engine, target.backend, options, std::move(script), solution.get()).run();
    else runWindowed(engine, *target.window, target.sdl->hasVsync(), options.frames, solution.get());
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
