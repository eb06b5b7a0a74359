#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Vec2.h"

namespace douse {

class GameObject;
class Scene;
class SceneManager;
class Transform;

// Builds scenes and template instances from the JSON files under a resources root:
//   <root>/Scenes/<name>.json      {"objects": [object, ...]}
//   <root>/Templates/<path>.json   one object
// (format: docs/scene-format.md). Objects are built with awake deferred, so every field and
// reference is set before any awake runs. Failures throw SceneError.
//
// A SceneFile is a cheap handle: copies share the template cache (each template file is
// parsed once).
class SceneFile {
public:
    explicit SceneFile(std::filesystem::path resourcesRoot);

    const std::filesystem::path& resourcesRoot() const;

    // Builds a scene; nothing in it has awoken yet (SceneManager::loadSceneNow activates the
    // roots when it swaps the scene in).
    std::unique_ptr<Scene> loadScene(const std::string& name) const;

    // The same from a scene file anywhere (one being edited), named `name`; templates still
    // come from the resources root.
    std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, const std::string& name) const;

    // Instantiates a template at a world position and rotation (degrees): a root of the active
    // scene, or the last child of parent. Its awake and onEnable have run when this returns
    // (if it is active in the hierarchy). On failure nothing is left behind.
    GameObject* instantiate(const std::string& path, Vec2 position, float rotation,
                            Transform* parent = nullptr) const;

    // Makes manager.loadScene(name) build from these files, and points Templates at them.
    void install(SceneManager& manager) const;

    int cachedTemplateCount() const;

private:
    std::unique_ptr<Scene> build(const std::filesystem::path& file, const std::string& shown,
                                 const std::string& name) const;
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace douse
