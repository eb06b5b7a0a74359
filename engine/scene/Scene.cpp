/*
 * Keeps the ordered list of a scene's root objects and moves ownership in and out of it. An object
 * enters through adopt and leaves through release, both of which report a structure change; unload
 * empties the list and runs the destroy hooks, also from the destructor.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace douse {

Scene::~Scene() { unload(); }

GameObject* Scene::adopt(std::shared_ptr<GameObject> object, int index) {
    GameObject* raw = object.get();
    raw->scene_ = this;
    SceneManager::markStructureChanged();
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(std::move(object));
    else roots_.insert(roots_.begin() + index, std::move(object));
    return raw;
}

std::shared_ptr<GameObject> Scene::release(GameObject* object) {
    // Linear search by address; a child object is not in this list, so it yields null and nothing
    // changes.
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    SceneManager::markStructureChanged();
    return owned;
}

int Scene::rootIndex(const GameObject* object) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return static_cast<int>(i);
    return -1;
}

void Scene::moveRoot(GameObject* object, int index) {
    auto owned = release(object);
    if (!owned) return;
    // The range is taken after the removal, so index is the final position: with roots A, B, C,
    // moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    SceneManager::markStructureChanged();
    roots_.insert(roots_.begin() + index, std::move(owned));
}

void Scene::unload() {
    // Hooks may create or destroy objects; keep going until the scene is empty.
    while (!roots_.empty()) {
        // Taking the list first lets hooks change roots_ without upsetting the loop; the objects
        // stay alive until this pass ends, and roots added meanwhile go to the next pass.
        auto roots = std::move(roots_);
        roots_.clear();
        for (auto& root : roots) {
            root->markDestroyRequested();
            SceneManager::runDestroyHooks(*root);
        }
    }
}

}  // namespace douse
