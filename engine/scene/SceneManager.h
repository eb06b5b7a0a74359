#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/FunctionRef.h"

namespace douse {

class Component;
class GameObject;

// Holds what is loaded: the active scene and the scene of objects kept across loads. Loading
// by name replaces the active scene at the end of the current frame; destruction is also
// carried out there, so references stay valid for the rest of the frame.
class SceneManager {
public:
    // Builds a scene by name (the JSON loader in the game; anything in tests).
    using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& name)>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& instance();
    static bool hasInstance();

    void setSceneSource(SceneSource source) { source_ = std::move(source); }

    // A scene is about to be loaded (a cover is hiding the change): what it needs can be got
    // ready meanwhile, its pictures decoded. Only a hint; the load works the same without it.
    using ScenePreparer = std::function<void(const std::string& sceneName)>;
    void setScenePreparer(ScenePreparer preparer) { preparer_ = std::move(preparer); }
    void prepareScene(const std::string& name) {
        if (preparer_) preparer_(name);
    }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    const std::string& activeSceneName() const { return active_->name(); }

    // Asks for a scene; it replaces the active one at the end of the frame. The last request of
    // a frame wins.
    void loadScene(const std::string& name);
    bool isLoadPending() const { return !pendingLoad_.empty(); }
    // Replaces the active scene now (used by the loop at the end of a frame and at start-up).
    // Returns false when the source could not build it; the old scene then stays.
    bool loadSceneNow(const std::string& name);

    int addLoadedListener(LoadedListener listener);
    void removeLoadedListener(int id);

    // Called for every component right after its onDestroy (owners of routines and delayed
    // calls drop them there, before the component's memory goes).
    int addDestroyedListener(std::function<void(Component&)> listener);
    void removeDestroyedListener(int id);

    // End-of-frame work: carry out destroys, then a pending scene load.
    void endOfFrame();

    void queueDestroy(GameObject* object);
    void queueDestroy(Component* component);
    void flushDestroyed();

    // While deferred, components added to objects do not awake yet: a loader sets their fields
    // first, then calls activateLoaded on each new root.
    void beginDeferredAwake() { ++deferAwake_; }
    void endDeferredAwake() { --deferAwake_; }
    bool isAwakeDeferred() const { return deferAwake_ > 0; }
    void activateLoaded(GameObject& root);

    // Every root of the active scene, then of the kept objects, except those being destroyed;
    // the visitor returns false to stop. Roots made or moved during the visit are not visited.
    void forEachRoot(FunctionRef<bool(GameObject&)> visit);

    // Bumped whenever objects or components appear, go, move in the hierarchy or change their
    // active or enabled state: the frame loop rebuilds its list of live components only then.
    static uint64_t structureVersion() { return structureVersion_; }
    static void markStructureChanged() { ++structureVersion_; }

    // onDisable/onDestroy for an object's subtree, children first.
    static void runDestroyHooks(GameObject& object);
    static void runDestroyHooks(Component& component);

private:
    static SceneManager* instance_;
    static inline uint64_t structureVersion_ = 0;

    SceneSource source_;
    ScenePreparer preparer_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingLoad_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    std::vector<std::pair<int, std::function<void(Component&)>>> destroyedListeners_;
    int nextListenerId_ = 1;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int deferAwake_ = 0;
};

}  // namespace douse
