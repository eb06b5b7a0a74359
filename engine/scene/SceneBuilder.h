#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneRefs.h"
#include "engine/scene/TemplateCache.h"

namespace douse {

class GameObject;
class JsonFieldReader;
class Scene;
class Transform;

// Turns parsed scene and template files into objects and components. One builder builds one
// file (a scene, or one run-time template instance): build, then finish() to resolve the
// references. The caller keeps awake deferred meanwhile and throws the objects away when a
// SceneError escapes.
class SceneBuilder {
public:
    // Objects may nest this deep, templates included (our scenes go about 8 deep).
    static constexpr int kMaxObjectDepth = 32;

    explicit SceneBuilder(TemplateCache& templates) : templates_(templates) {}

    // {"objects": [...]} as roots of scene.
    void buildScene(const nlohmann::json& file, const std::string& shownAs, Scene& scene);
    // One instance of a template: a root of scene, or a child of parent when given.
    GameObject* buildTemplate(const std::string& path, Scene* scene, Transform* parent);
    // Resolves every reference; fields are complete afterwards.
    void finish() { refs_.resolve(); }

    // The objects made at the top level (roots, or children of the given parent) so far.
    const std::vector<GameObject*>& topObjects() const { return top_; }
    // Forgets the last file, keeping the storage of its lists for the next one.
    void reset();

private:
    struct File {
        const std::string& shownAs;  // outlives the build (an argument, or the template cache's)
        SceneRefs::Scope* scope;
    };
    struct Place {
        Scene* scene;        // used when there is no parent
        Transform* parent;
        std::string where;   // "objects[2]" or "children[2]", for errors before a name exists
    };

    GameObject* buildNode(const nlohmann::json& node, const File& file, const Place& place,
                          const std::string* nameOverride = nullptr);
    GameObject* buildObject(const nlohmann::json& node, const File& file, const Place& place,
                            const std::string* nameOverride);
    GameObject* buildInstance(const nlohmann::json& node, const File& file, const Place& place,
                              const std::string* nameOverride);
    GameObject* instantiate(const std::string& path, const SceneLocation& from, const Place& place,
                            const std::string* nameOverride);
    GameObject* create(const std::string& name, const Place& place);

    void readObjectFields(GameObject& go, JsonFieldReader& reader, const File& file);
    void addComponents(GameObject& go, const nlohmann::json& list, const File& file);
    void addChildren(GameObject& go, const nlohmann::json& list, const File& file);
    void applyOverrides(GameObject& root, const nlohmann::json& list, const File& file);

    TemplateCache& templates_;
    SceneRefs refs_;
    std::vector<std::string_view> templateStack_;  // for cycles; the paths outlive their builds
    Transform* topParent_ = nullptr;
    std::vector<GameObject*> top_;
};

}  // namespace douse
