#pragma once
#include <filesystem>
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace douse {

class RenderBackend;
class RenderSystem;
class SpriteCache;

struct EngineSettings {
    std::filesystem::path dataDirectory;
    std::filesystem::path resourcesDirectory;
    bool headless = false;
    // What frames are drawn with (window, offscreen or recording); null draws nothing.
    RenderBackend* renderBackend = nullptr;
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
    // Our ad network; its settings (fill, latency, ad lengths) through ads().setSettings.
    AdNetwork& ads() { return ads_; }

    void frame(double realDelta) { runtime_.frame(realDelta); }

private:
    Runtime runtime_;
    MainThreadDispatcher dispatcher_;
    AdNetwork ads_;
    Scheduler scheduler_;
    PhysicsWorld physics_;  // adds itself to the loop
    PreferenceStore prefs_;
    SceneFile sceneFiles_;
    EventSystem events_;
    UiSystem ui_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<RenderSystem> render_;
};

}  // namespace douse
