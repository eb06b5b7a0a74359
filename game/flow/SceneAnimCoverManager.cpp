#include "game/flow/SceneAnimCoverManager.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/flow/SelectionPictures.h"

namespace douse {

Ref<SceneAnimCoverManager> SceneAnimCoverManager::Instance;

void SceneAnimCoverManager::awake() {
    Instance = Ref<SceneAnimCoverManager>(this);
    if (!coverAnim) coverAnim = Ref<Animator>(gameObject()->getComponent<Animator>());
    // Load the controller now: the animator resets its parameters when it loads, which would
    // drop a "start" trigger set before its first update.
    if (coverAnim && !coverAnim->controller()) {
        Log::error("SceneAnimCoverManager: the cover animation has no controller; scenes change uncovered");
        coverAnim = Ref<Animator>();
    }
    loadedListener_ = SceneManager::instance().addLoadedListener([this](const std::string& name) { onSceneLoaded(name); });
}

void SceneAnimCoverManager::onDestroy() {
    if (Instance.get() == this) Instance = Ref<SceneAnimCoverManager>();
    if (loadedListener_ && SceneManager::hasInstance()) SceneManager::instance().removeLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

void SceneAnimCoverManager::loadScene(const std::string& name) {
    if (isAnimating) return;
    isAnimating = true;
    if (coverAnim) coverAnim->setTrigger("start");
    sceneName = name;
    // While the cover closes, the scene's pictures are decoded off the main thread, so that its
    // first frames only make textures of them.
    SceneManager::instance().prepareScene(name);
    Image::prepareSprites(selectionPictures(name));
    // Without a cover animation nothing would ever call onFadeOutEnd: load at once.
    if (!coverAnim) {
        Log::error("SceneAnimCoverManager: no cover animation; loading \"" + name + "\" uncovered");
        onFadeOutEnd();
    }
}

void SceneAnimCoverManager::onAnimationEvent(const std::string& functionName, const std::string&) {
    if (functionName == "onFadeOutEnd") onFadeOutEnd();
}

void SceneAnimCoverManager::onFadeOutEnd() {
    if (!actionBeforeLoadScene.empty()) actionBeforeLoadScene.invoke();
    requestLoad();
}

void SceneAnimCoverManager::fadeIn() { requestLoad(); }

void SceneAnimCoverManager::requestLoad() {
    Time::setTimeScale(1.0f);  // an open dialog may have paused the game
    loadRequested_ = true;
    SceneManager::instance().loadScene(sceneName);
}

void SceneAnimCoverManager::onSceneLoaded(const std::string& name) {
    if (name != sceneName) return;
    loadRequested_ = false;
    uncover();
}

void SceneAnimCoverManager::uncover() {
    if (coverAnim) coverAnim->setTrigger("end");
    isAnimating = false;
}

// A scene that fails to load reports nothing: without this the cover would stay down and
// every later request would be dropped.
void SceneAnimCoverManager::update() {
    if (!loadRequested_ || SceneManager::instance().isLoadPending()) return;
    loadRequested_ = false;
    Log::error("scene \"" + sceneName + "\" could not be loaded; staying in \"" +
               SceneManager::instance().activeSceneName() + "\"");
    uncover();
}

}  // namespace douse
