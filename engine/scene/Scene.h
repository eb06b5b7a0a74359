#pragma once
#include <memory>
#include <string>
#include <vector>

namespace douse {

class GameObject;

// A loaded scene: a name and its root objects in order. Objects own their children.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // Takes ownership of an object as the last root.
    GameObject* adopt(std::shared_ptr<GameObject> object, int index = -1);
    // Gives up ownership of a root object (null when it is not a root of this scene).
    std::shared_ptr<GameObject> release(GameObject* object);
    int rootIndex(const GameObject* object) const;
    void moveRoot(GameObject* object, int index);

    // Runs onDisable and onDestroy for every object and drops them all.
    void unload();

private:
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace douse
