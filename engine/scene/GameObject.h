#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FunctionRef.h"
#include "engine/scene/Recycling.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScratchVector.h"
#include "engine/scene/Transform.h"

namespace douse {

class Scene;

// A named node of a scene: tag, active flag, transform and components. Objects are owned by
// their scene (roots) or their parent (children); everyone else holds a Ref.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object in the active scene, or under parent when one is given.
    static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);
    // Creates an object owned by the given scene (a root of it).
    static GameObject* createIn(Scene& scene, std::string name);

    GameObject(std::string name, Scene* scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // A tag change counts as a change of structure: it can decide which camera is the main one.
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // The path of names from the scene root, joined by "/".
    std::string path() const;
    // The same into out, reusing its storage (drawing names every item's source every frame).
    void writePath(std::string& out) const;

    // True from the moment destroy was asked for this object or an ancestor.
    bool isDestroying() const { return destroyRequested_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    void attach(std::shared_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        forEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // The same into out (cleared first), reusing its storage.
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        out.clear();
        forEachComponent<T>([&](T* t) { out.push_back(t); });
    }
    // Calls visit for every live component that is a T, in order, without making a list.
    template <class T, class Visit>
    void forEachComponent(Visit&& visit) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = componentCast<T>(c.get())) visit(t);
    }
    // Depth-first, this object first; inactive objects only when includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        walk([&](GameObject& go) {
            if (!found) found = go.getComponent<T>();
            return found == nullptr;
        }, includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        walk([&](GameObject& go) {
            for (T* t : go.getComponents<T>()) out.push_back(t);
            return true;
        }, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    // Recycled storage: objects and their lists come and go while a level runs.
    using ComponentList = std::vector<std::shared_ptr<Component>, RecyclingAllocator<std::shared_ptr<Component>>>;
    const ComponentList& components() const { return components_; }

    // Visits this object and its descendants depth-first in sibling order; the visitor returns
    // false to stop. Inactive subtrees are skipped unless includeInactive.
    template <class Visit>
    void walk(Visit&& visit, bool includeInactive = true);

    // Destruction is deferred to the end of the frame; hooks onDisable/onDestroy run then.
    static void destroy(GameObject* object);
    static void destroy(Component* component);
    // Keeps a root object (and its subtree) alive across scene loads.
    static void dontDestroyOnLoad(GameObject* object);

    // Scene-wide lookups over the active scene and the kept objects.
    static GameObject* find(std::string_view nameOrPath);      // active objects only
    static GameObject* findWithTag(std::string_view tag);      // active objects only
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        forEachLoadedRoot([&](GameObject& root) {
            if (!found) found = root.getComponentInChildren<T>(includeInactive);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        forEachLoadedRoot([&](GameObject& root) {
            for (T* t : root.getComponentsInChildren<T>(includeInactive)) out.push_back(t);
            return true;
        });
        return out;
    }
    // Every root of the active scene, then of the kept objects; the visitor returns false to stop.
    static void forEachLoadedRoot(FunctionRef<bool(GameObject&)> visit);

private:
    friend class Scene;
    friend class Transform;
    friend class Runtime;
    friend class SceneManager;

    void propagateActivation(bool becameActive, bool isOrigin = true);
    void markDestroyRequested();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    Scene* scene_ = nullptr;
    Transform transform_;
    ComponentList components_;
};

template <class Visit>
void GameObject::walk(Visit&& visit, bool includeInactive) {
    // Iterative so that deep hierarchies cannot blow the stack; children are visited in order.
    ScratchVector<GameObject*> stack;
    stack->push_back(this);
    while (!stack->empty()) {
        GameObject* go = stack->back();
        stack->pop_back();
        if (!includeInactive && !go->activeSelf_) continue;
        if (!includeInactive && go == this && !activeInHierarchy()) continue;
        if (!visit(*go)) return;
        const auto& kids = go->transform_.children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack->push_back(it->get());
    }
}

}  // namespace douse
