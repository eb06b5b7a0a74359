#include "game/app/App.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "game/app/DriverScript.h"
#include "game/app/GameRegistration.h"
#include "game/app/StateDump.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int64_t kDefaultHeadlessFrames = 600;
constexpr const char* kFirstScene = "Start";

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

// A headless run without --data-dir gets a folder of its own that is removed at exit, so tests
// and bots never touch the player's save.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (fs::temp_directory_path() / "douse-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TemporaryDirectory() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Appends warnings and errors of the run to <data dir>/douse.log.
class LogFile {
public:
    explicit LogFile(const fs::path& path) : out_(path, std::ios::app) {
        sink_ = Log::addSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Info || !out_) return;
            out_ << "[" << Log::levelName(level) << "] " << line << "\n";
            out_.flush();
        });
    }
    ~LogFile() { Log::removeSink(sink_); }

private:
    std::ofstream out_;
    int sink_ = 0;
};

// Reference-screen pixels (1080x1920, origin top left) to screen pixels (origin bottom left).
Vec2 referenceToScreen(Vec2 reference) {
    float w = static_cast<float>(AppInfo::screenWidth());
    float h = static_cast<float>(AppInfo::screenHeight());
    return {reference.x * w / 1080.0f, (1920.0f - reference.y) * h / 1920.0f};
}

class HeadlessDriver {
public:
    HeadlessDriver(Engine& engine, const LaunchOptions& options, DriverScript script)
        : engine_(engine), options_(options), script_(std::move(script)) {}

    void run() {
        int64_t frames = options_.frames.value_or(kDefaultHeadlessFrames);
        size_t next = 0;
        for (int64_t done = 0; done < frames; ++done) {
            Input::beginFrame();
            while (next < script_.actions.size() && script_.actions[next].frame <= done) apply(script_.actions[next++]);
            engine_.frame(kFrameSeconds);
            EpochClock::advance(kFrameSeconds);
        }
    }

private:
    void apply(const ScriptAction& a) {
        using K = ScriptAction::Kind;
        switch (a.kind) {
            case K::Press: Input::pointerDown(referenceToScreen(a.point)); break;
            case K::Move: Input::pointerMove(referenceToScreen(a.point)); break;
            case K::Release: Input::pointerUp(referenceToScreen(a.point)); break;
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

    void tapObject(const ScriptAction& a) {
        Log::error("script line " + std::to_string(a.line) + ": tapObject \"" + a.text +
                   "\": no camera or UI to locate it");
    }

    Engine& engine_;
    const LaunchOptions& options_;
    DriverScript script_;
};

void applyDeviceSettings(const LaunchOptions& o) {
    AppInfo::setPlatform(o.platform);
    if (!o.language.empty()) AppInfo::setLanguage(o.language);
    AppInfo::setScreenSize(o.screenWidth, o.screenHeight);
    if (auto network = AppInfo::parseNetworkReachability(o.network)) AppInfo::setNetworkReachability(*network);
    AppInfo::setAllowExternalOpen(!o.headless);
    if (o.clock) EpochClock::setNow(*o.clock);
    else if (o.headless) EpochClock::setNow(EpochClock::systemNowSeconds());  // then advanced per frame
}

}  // namespace

int runApp(const LaunchOptions& options) {
    DriverScript script;
    if (!options.scriptPath.empty()) {
        auto text = Files::readAllText(options.scriptPath);
        if (!text) {
            std::cerr << "douse: cannot read script \"" << options.scriptPath << "\"\n";
            return 2;
        }
        std::string error;
        auto parsed = DriverScript::parse(*text, options.scriptPath, error);
        if (!parsed) {
            std::cerr << "douse: " << error << "\n";
            return 2;
        }
        script = std::move(*parsed);
    }

    if (options.headless) Log::setQuiet(true);
    TemporaryDirectory temporary;
    fs::path dataDir = !options.dataDir.empty() ? fs::path(options.dataDir)
                       : options.headless      ? temporary.path()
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

    registerGameComponents();
    Engine engine({dataDir, resources, options.headless});
    std::string first = options.startScene.empty() ? kFirstScene : options.startScene;
    if (!engine.scenes().loadSceneNow(first)) {
        std::cerr << "douse: cannot load the scene \"" << first << "\" (see the log above)\n";
        return 1;
    }

    HeadlessDriver(engine, options, std::move(script)).run();

    if (!options.dumpStatePath.empty() && !Files::writeAllText(options.dumpStatePath, dumpState())) {
        std::cerr << "douse: cannot write \"" << options.dumpStatePath << "\"\n";
        return 1;
    }
    return 0;
}

}  // namespace douse
