#pragma once
#include <filesystem>
#include <memory>

#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/time/Scheduler.h"

namespace douse {

struct EngineSettings {
    std::filesystem::path dataDirectory;
    std::filesystem::path resourcesDirectory;
    bool headless = false;
};

// Everything the game runs on, built in dependency order and registered with the frame loop in
// the order of a frame: dispatcher first (callbacks from other threads), the save last.
class Engine {
public:
    explicit Engine(const EngineSettings& settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Runtime& runtime() { return runtime_; }
    SceneManager& scenes() { return runtime_.scenes(); }
    PreferenceStore& prefs() { return prefs_; }
    const SceneFile& sceneFiles() const { return sceneFiles_; }

    void frame(double realDelta) { runtime_.frame(realDelta); }

private:
    Runtime runtime_;
    MainThreadDispatcher dispatcher_;
    Scheduler scheduler_;
    PreferenceStore prefs_;
    SceneFile sceneFiles_;
};

}  // namespace douse
