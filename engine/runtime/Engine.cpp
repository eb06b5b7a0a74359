#include "engine/runtime/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Resources.h"
#include "engine/runtime/EngineComponents.h"

namespace douse {

Engine::Engine(const EngineSettings& settings)
    : prefs_(settings.dataDirectory), sceneFiles_(settings.resourcesDirectory) {
    registerEngineComponents();
    Resources::setRoot(settings.resourcesDirectory);
    sceneFiles_.install(runtime_.scenes());
    AudioSystem::instance().open(settings.headless);
    runtime_.addSystem(&dispatcher_);
    runtime_.addSystem(&scheduler_);
    runtime_.addSystem(&AudioSystem::instance());
    runtime_.addSystem(&prefs_);
}

Engine::~Engine() {
    // Scene objects go first: their onDestroy may still write preferences or touch systems.
    runtime_.scenes().activeScene().unload();
    runtime_.scenes().persistentScene().unload();
    runtime_.removeSystem(&prefs_);
    runtime_.removeSystem(&AudioSystem::instance());
    runtime_.removeSystem(&scheduler_);
    runtime_.removeSystem(&dispatcher_);
    AudioSystem::instance().close();
}

}  // namespace douse
