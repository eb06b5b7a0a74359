/*
 * Keeps the active scene and the persistent scene, swaps the active one by name, and carries out
 * queued destruction. Requests made during a frame are only recorded: loadScene stores a name and
 * queueDestroy stores a Ref. endOfFrame then acts on them, destroys first and at most one load
 * after. Destruction runs the hooks while an object is still in place and only then drops the
 * pointer that owns it. Hooks and listeners may call back into the manager, so the loops here walk
 * copies or swapped-out lists.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScratchVector.h"

namespace douse {

SceneManager* SceneManager::instance_ = nullptr;

// Both scenes exist from the start, and loadSceneNow only ever swaps in a non-null one, so
// activeScene() has something to return before the first load.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    instance_ = this;
}

SceneManager::~SceneManager() {
    // Unloaded while instance_ is still set, so code run by the unload can still reach the
    // manager.
    active_->unload();
    persistent_->unload();
    // A manager built later has taken over instance_; destroying the older one must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

SceneManager& SceneManager::instance() {
    // Code that may run without a manager has to ask hasInstance first, since the assert
    // disappears in NDEBUG builds.
    assert(instance_ && "no SceneManager: create a Runtime first");
    return *instance_;
}

bool SceneManager::hasInstance() { return instance_ != nullptr; }

// An empty name counts as no request, so passing one cancels a load that is waiting.
void SceneManager::loadScene(const std::string& name) { pendingLoad_ = name; }

bool SceneManager::loadSceneNow(const std::string& name) {
    if (!source_) {
        Log::error("cannot load scene \"" + name + "\": no scene source");
        return false;
    }
    std::unique_ptr<Scene> next;
    try {
        // The new scene is built completely before the old one is touched, which is what lets
        // every failure return leave the old scene running.
        next = source_(name);
    } catch (const std::exception& e) {
        Log::error("cannot load scene \"" + name + "\": " + e.what());
        return false;
    }
    if (!next) {
        Log::error("cannot load scene \"" + name + "\": not found");
        return false;
    }
    // The old scene goes first, so its objects' onDestroy runs before the new scene awakes.
    active_->unload();
    // Whatever is queued by now, including by the unload, is destroyed while active_ is still the
    // old scene.
    flushDestroyed();
    // active_ already points at the new scene when the old one is freed, so there is a live active
    // scene throughout.
    auto previous = std::move(active_);
    active_ = std::move(next);
    previous.reset();
    // An owning copy: an awake may add or remove roots, which would upset a loop over the scene's
    // own list.
    for (auto& root : std::vector(active_->roots())) activateLoaded(*root);
    // Also a copy, so a listener may unregister itself; one removed by an earlier listener is
    // still called this time.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(active_->name());
    return true;
}

int SceneManager::addLoadedListener(LoadedListener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::removeLoadedListener(int id) {
    std::erase_if(listeners_, [id](auto& entry) { return entry.first == id; });
}

int SceneManager::addDestroyedListener(std::function<void(Component&)> listener) {
    // The same counter numbers the loaded listeners, so an id handed to the wrong remove function
    // matches nothing.
    int id = nextListenerId_++;
    destroyedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::removeDestroyedListener(int id) {
    std::erase_if(destroyedListeners_, [id](auto& entry) { return entry.first == id; });
}

void SceneManager::endOfFrame() {
    flushDestroyed();
    if (!pendingLoad_.empty()) {
        // Taken out before the load, so that a loadScene call made by an awake in the new scene is
        // kept for the next endOfFrame rather than wiped.
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        loadSceneNow(name);
    }
}

void SceneManager::queueDestroy(GameObject* object) { destroyObjects_.emplace_back(object); }
void SceneManager::queueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

// Runs at most the hooks the component has earned: onDisable if its enable was called, onDestroy
// if it awoke. The listeners hear of it in either case.
void SceneManager::runDestroyHooks(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    // Set before onDestroy, so that a hook leading back here for the same component returns at the
    // first check.
    c.destroyed_ = true;
    markStructureChanged();
    if (c.awoken_) c.onDestroy();
    if (instance_) {
        // Copies: a hook may add or remove listeners, children and components.
        ScratchVector<std::pair<int, std::function<void(Component&)>>> listeners;
        *listeners = instance_->destroyedListeners_;
        for (auto& [id, listener] : *listeners) listener(c);
    }
}

void SceneManager::runDestroyHooks(GameObject& object) {
    {
        // The copies own their entries, so a child or component that a hook detaches stays alive
        // until its own hooks have run.
        ScratchVector<std::shared_ptr<GameObject>> children;
        *children = object.transform().children();
        for (auto& child : *children) runDestroyHooks(*child);
    }
    ScratchVector<std::shared_ptr<Component>> components;
    components->assign(object.components().begin(), object.components().end());
    for (auto& c : *components) runDestroyHooks(*c);
}

void SceneManager::flushDestroyed() {
    // A hook may destroy more; loop until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Swapped with a kept list, so that both keep their storage from frame to frame.
        ScratchVector<Ref<Component>> components;
        // After the swap the member list is empty and collects what the hooks queue, while this
        // loop walks a list that does not grow.
        components->swap(destroyComponents_);
        for (auto& ref : *components) {
            Component* c = ref.get();
            if (!c) continue;
            runDestroyHooks(*c);
            GameObject* owner = c->gameObject();
            auto& list = owner->components_;
            // Erased only after the hooks, which can therefore still find the component on its
            // owner.
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        ScratchVector<Ref<GameObject>> objects;
        objects->swap(destroyObjects_);
        for (auto& ref : *objects) {
            GameObject* go = ref.get();
            // Null when an earlier entry already freed it, as when a parent and then its child
            // were queued.
            if (!go) continue;
            runDestroyHooks(*go);
            // Dropping the owning pointer frees the subtree; Refs then read as null.
            Transform& t = go->transform();
            // Read after the hooks, since one may have moved the object. The owning pointer is in
            // the parent's children, or in the scene's roots when there is no parent.
            if (Transform* parent = t.parent()) {
                auto& kids = parent->children_;
                std::erase_if(kids, [go](auto& p) { return p.get() == go; });
            } else if (go->scene()) {
                go->scene()->release(go);
            }
        }
    }
}

void SceneManager::activateLoaded(GameObject& root) {
    if (root.activeInHierarchy()) root.propagateActivation(true);
}

void SceneManager::forEachRoot(FunctionRef<bool(GameObject&)> visit) {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        // A copy: the visit may add roots. Owning, so that none can go while it runs.
        ScratchVector<std::shared_ptr<GameObject>> roots;
        *roots = scene->roots();
        // Checked just before each visit, so a root marked for destruction by an earlier visit is
        // skipped. Returning here ends the walk over both scenes.
        for (auto& root : *roots)
            if (!root->isDestroying() && !visit(*root)) return;
    }
}

}  // namespace douse
