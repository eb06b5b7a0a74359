#include "engine/runtime/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/VideoPlayer.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "engine/ui/Image.h"
#include "engine/runtime/EngineComponents.h"

namespace douse {

Engine::Engine(const EngineSettings& settings)
    : prefs_(settings.dataDirectory), sceneFiles_(settings.resourcesDirectory) {
    registerEngineComponents();
    Resources::setRoot(settings.resourcesDirectory);
    sceneFiles_.install(runtime_.scenes());
    if (settings.renderBackend) {
        sprites_ = std::make_unique<SpriteCache>(*settings.renderBackend, settings.resourcesDirectory.string());
        VideoPlayer::setSpriteLoader([this](const std::string& path) { return sprites_->load(path); });
        Image::setSpriteResolver([this](const std::string& path) { return sprites_->load(path); });
        Image::setSpritePreparer([this](const std::vector<std::string>& paths) { sprites_->decodeAhead(paths); });
        runtime_.scenes().setScenePreparer([this](const std::string& name) { sprites_->decodeSceneAhead(name); });
    }
    AudioSystem::instance().open(settings.headless);
    // Headless runs repeat frame for frame: what other threads bring is waited for.
    VideoPlayer::setWaitsForFrames(settings.headless);
    RemoteConfigClient::setWaitsForFetches(settings.headless);
    runtime_.addSystem(&dispatcher_);
    runtime_.addSystem(&ads_);     // a full-screen ad takes the pointer before the UI sees it
    runtime_.addSystem(&events_);  // routes the pointer before any update
    runtime_.addSystem(&scheduler_);
    runtime_.addSystem(&AudioSystem::instance());
    runtime_.addSystem(&prefs_);
    if (sprites_) runtime_.addSystem(sprites_.get());  // textures of pictures decoded ahead
    if (RenderBackend* backend = settings.renderBackend) {
        render_ = std::make_unique<RenderSystem>(*backend);
        // Canvases go over the world.
        render_->addSource([this, backend](DrawList& list, const FrameView&) { ui_.addDrawItems(list, *backend); });
        render_->addSource(&ads_);  // over every canvas
    }
}

Engine::~Engine() {
    // Scene objects go first: their onDestroy may still write preferences or touch systems.
    runtime_.scenes().activeScene().unload();
    runtime_.scenes().persistentScene().unload();
    render_.reset();
    VideoPlayer::setSpriteLoader(nullptr);
    VideoPlayer::setWaitsForFrames(false);
    RemoteConfigClient::setWaitsForFetches(false);
    Image::setSpriteResolver(nullptr);
    Image::setSpritePreparer(nullptr);
    runtime_.scenes().setScenePreparer(nullptr);
    if (sprites_) runtime_.removeSystem(sprites_.get());
    runtime_.removeSystem(&prefs_);
    runtime_.removeSystem(&AudioSystem::instance());
    runtime_.removeSystem(&scheduler_);
    runtime_.removeSystem(&events_);
    runtime_.removeSystem(&ads_);
    runtime_.removeSystem(&dispatcher_);
    AudioSystem::instance().close();
}

}  // namespace douse
