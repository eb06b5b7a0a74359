/*
 * Creates objects, switches them on and off, finds them and asks for their destruction. Activity
 * is not stored as a single value: it is worked out from an object's own flag and those of its
 * ancestors, and component hooks run only when that result changes. The awoken_ and enabledCalled_
 * flags of a component are shared by attach and propagateActivation, so that neither repeats a
 * hook the other has run. Destruction here only sets flags and queues the target with
 * SceneManager, which also supplies the roots for the lookups.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Recycling.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace douse {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Transform* parent) {
    // A parent whose object has no scene counts like no parent here: the active scene adopts the
    // object, which is still put under that parent below.
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene()
                                                          : SceneManager::instance().activeScene();
    GameObject* object = createIn(scene, std::move(name));
    if (parent) object->transform().setParent(parent, false);
    return object;
}

GameObject* GameObject::createIn(Scene& scene, std::string name) {
    // Objects come and go while a level runs (a hopper's rocks): their blocks are recycled.
    return scene.adopt(std::allocate_shared<GameObject>(RecyclingAllocator<GameObject>(), std::move(name), &scene));
}

void GameObject::setTag(std::string tag) {
    // An unchanged tag returns early, so setting the same tag again does not mark the structure as
    // changed.
    if (tag == tag_) return;
    tag_ = std::move(tag);
    SceneManager::markStructureChanged();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // The state is taken before and after the flip because an ancestor may decide it. Under an
    // inactive parent, setActive(true) gives false both times: the flag is stored, but no hook
    // runs until the parent is switched on.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now) propagateActivation(now);
}

std::string GameObject::path() const {
    std::string out = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        out = t->gameObject().name() + "/" + out;
    return out;
}

void GameObject::writePath(std::string& out) const {
    size_t length = name_.size();
    // One extra character per ancestor pays for its slash: "root/arm" needs 3 + (4 + 1) = 8.
    for (const Transform* t = transform_.parent(); t; t = t->parent()) length += t->gameObject().name().size() + 1;
    out.resize(length);
    size_t end = length;
    // Fills the buffer from the back, as the walk goes from leaf to root. For "root/arm", "arm"
    // lands at 5, the slash at 4 and "root" at 0, where end is 0 and no slash follows.
    for (const GameObject* go = this; go; go = go->transform_.parent() ? &go->transform_.parent()->gameObject() : nullptr) {
        const std::string& name = go->name_;
        end -= name.size();
        name.copy(out.data() + end, name.size());
        if (end > 0) out[--end] = '/';
    }
}

void GameObject::attach(std::shared_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before awake and onEnable, which may use it.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    SceneManager::markStructureChanged();
    // A component added to an object already being destroyed shares its fate, so a later destroy
    // of it is ignored.
    if (destroyRequested_) c->destroyRequested_ = true;
    bool deferred = SceneManager::hasInstance() && SceneManager::instance().isAwakeDeferred();
    // awoken_ stays false here, so propagateActivation can still run awake when the object becomes
    // active.
    if (deferred || !activeInHierarchy()) return;
    c->awoken_ = true;
    c->awake();
    // Everything is tested again because awake may have disabled or destroyed the component or
    // switched the object off. It may also have toggled the object off and on, in which case the
    // nested propagateActivation has already called onEnable.
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->onEnable();
    }
}

// Runs awake/onEnable (becameActive) or onDisable on this object and every descendant whose
// own active flag is set, parents before children.
void GameObject::propagateActivation(bool becameActive, bool isOrigin) {
    // A descendant switched off by its own flag was not affected by the change.
    if (!isOrigin && !activeSelf_) return;
    SceneManager::markStructureChanged();
    // Copy: hooks may add components or children.
    ScratchVector<std::shared_ptr<Component>> components;
    components->assign(components_.begin(), components_.end());
    for (auto& c : *components) {
        if (c->destroyed_) continue;
        if (becameActive) {
            // This leaves the children alone as well, since they are no longer active either.
            if (!activeInHierarchy()) return;  // a hook switched us off again
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->onEnable();
            }
        } else if (c->enabledCalled_) {
            // Only components that had onEnable get onDisable, and the flag is cleared before the
            // hook so that a nested change cannot call it twice.
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    // Copied after the component hooks, so children they added are included; the shared pointers
    // keep each child alive while hooks run.
    ScratchVector<std::shared_ptr<GameObject>> children;
    children->assign(transform_.children_.begin(), transform_.children_.end());
    for (auto& child : *children) child->propagateActivation(becameActive, false);
}

void GameObject::markDestroyRequested() {
    // walk includes inactive objects by default, so the flag reaches the whole subtree.
    walk([](GameObject& go) {
        go.destroyRequested_ = true;
        for (auto& c : go.components_) c->destroyRequested_ = true;
        return true;
    });
}

void GameObject::destroy(GameObject* object) {
    // Since the flag is spread to the subtree at once, destroying a descendant of a doomed object
    // is ignored too and nothing is queued twice.
    if (!object || object->destroyRequested_) return;
    object->markDestroyRequested();
    SceneManager::markStructureChanged();
    SceneManager::instance().queueDestroy(object);
}

void GameObject::destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    SceneManager::markStructureChanged();
    SceneManager::instance().queueDestroy(component);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child may be passed, but it is the whole tree around it that moves.
    Transform& root = *object->transform().root();
    GameObject& top = root.gameObject();
    Scene& persistent = SceneManager::instance().persistentScene();
    if (top.scene_ == &persistent) return;
    auto owned = top.scene_->release(&top);
    if (!owned) return;
    // Each object has its own scene pointer, so the whole tree must be updated, inactive objects
    // included.
    top.walk([&](GameObject& go) {
        go.scene_ = &persistent;
        return true;
    });
    persistent.adopt(std::move(owned));
}

void GameObject::forEachLoadedRoot(FunctionRef<bool(GameObject&)> visit) { SceneManager::instance().forEachRoot(visit); }

GameObject* GameObject::find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    if (isPath) {
        auto slash = nameOrPath.find('/');
        // "Ship/Arm/Hand" is split into the root name "Ship" and the rest "Arm/Hand". If one root
        // of that name has no active match, the next root is tried.
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        forEachLoadedRoot([&](GameObject& root) {
            if (root.activeSelf_ && root.name_ == first) {
                Transform* t = root.transform().find(rest);
                if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
            }
            return found == nullptr;
        });
        return found;
    }
    forEachLoadedRoot([&](GameObject& root) {
        root.walk([&](GameObject& go) {
            // Returning false stops this walk, and the outer return then stops the roots, so the
            // first match in depth-first order wins.
            if (go.name_ == nameOrPath) found = &go;
            return found == nullptr;
        }, false);
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    // Collects every match before taking the first, so it costs a full pass over the active
    // objects.
    auto all = findGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    forEachLoadedRoot([&](GameObject& root) {
        root.walk([&](GameObject& go) {
            if (go.tag_ == tag) out.push_back(&go);
            return true;
        }, false);
        return true;
    });
    return out;
}

}  // namespace douse
