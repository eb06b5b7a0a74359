/*
 * Walks parsed scene and template JSON depth first, making objects as it goes, while references
 * wait in refs_ until finish(), when the ids are known. buildNode sends a node to buildObject, or
 * to buildInstance, which builds the template through instantiate and buildNode again and then
 * lays the instance's own fields, components, children and overrides on top. A File carries the id
 * scope of the text being read, a Place the spot in the tree. A SceneError leaves the objects made
 * so far in the tree, and topObjects() tells the caller which ones to drop.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldLimits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/Scene.h"

namespace douse {
namespace {

using nlohmann::json;

std::string indexed(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Objects above a new child of parent, templates included: 0 for a root.
int depthBelowRoot(const Transform* parent) {
    // The count equals the new object's number of ancestors. With the limit of 32 in buildNode, an
    // object with 31 ancestors is still built, and a child of that object is refused.
    int depth = 0;
    for (const Transform* t = parent; t; t = t->parent()) ++depth;
    return depth;
}

std::string joinPath(const std::string& base, const std::string& leaf) {
    return base.empty() ? leaf : base + "/" + leaf;
}

// Null means the key is absent; a key whose value is JSON null still gives a pointer, so
// "children": null fails as not being an array. The pointer refers into node.
const json* member(const json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// Component code may throw its own exceptions; report them at the component.
template <class F>
void atComponent(const SceneLocation& where, F&& body) {
    try {
        body();
    } catch (const SceneError&) {
        // SceneError is itself a std::exception, so it has to be caught first; otherwise the
        // handler below would wrap it and put a second location in front of its message.
        throw;
    } catch (const std::exception& e) {
        throw SceneError(where, e.what());
    }
}

}  // namespace

void SceneBuilder::buildScene(const json& file, const std::string& shownAs, Scene& scene) {
    // Roots have no parent, so a null topParent_ makes create() list them in top_.
    topParent_ = nullptr;
    SceneLocation where{shownAs};
    if (!file.is_object()) throw SceneError(where, "expected {\"objects\": [...]}");
    JsonFieldReader reader(file, where);
    reader.markRead("objects");
    reader.requireAllRead();
    const json* objects = member(file, "objects");
    // A file without "objects" is valid and adds nothing to the scene.
    if (!objects) return;
    if (!objects->is_array()) throw SceneError(where.withField("objects"), "expected an array");
    // One scope serves all the objects written in this file, so an object can refer to an id that
    // is defined further down.
    File scope{shownAs, &refs_.newScope()};
    for (size_t i = 0; i < objects->size(); ++i)
        buildNode((*objects)[i], scope, Place{&scene, nullptr, indexed("objects", i)});
}

void SceneBuilder::reset() {
    refs_.clear();
    // A build that threw leaves its paths on this stack, as views of strings that may be gone by
    // now; they must not be compared with the next build's paths.
    templateStack_.clear();
    topParent_ = nullptr;
    top_.clear();
}

GameObject* SceneBuilder::buildTemplate(const std::string& path, Scene* scene, Transform* parent) {
    // Set before anything is built, since create() compares against it to tell the instance's root
    // from the objects inside it.
    topParent_ = parent;
    return instantiate(path, SceneLocation{}, Place{scene, parent, "root"}, nullptr);
}

GameObject* SceneBuilder::buildNode(const json& node, const File& file, const Place& place,
                                    const std::string* nameOverride) {
    if (!node.is_object()) {
        std::string base = place.parent ? place.parent->gameObject().path() : "";
        throw SceneError({file.shownAs, joinPath(base, place.where)}, "expected an object");
    }
    // Building, waking and drawing the tree all recurse: a file nested without end must not
    // take the stack with it.
    if (depthBelowRoot(place.parent) >= kMaxObjectDepth) {
        // The parent needs no null check here: a root has depth 0 and cannot reach the limit.
        std::string base = place.parent->gameObject().path();
        throw SceneError({file.shownAs, joinPath(base, place.where)},
                         "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    // The presence of the key decides, whatever its value; buildInstance rejects a path that is
    // not a string. A template's own root may be an instance too, so templates can build on one
    // another.
    if (node.contains("template")) return buildInstance(node, file, place, nameOverride);
    return buildObject(node, file, place, nameOverride);
}

GameObject* SceneBuilder::create(const std::string& name, const Place& place) {
    GameObject* go = place.parent ? GameObject::create(name, place.parent) : GameObject::createIn(*place.scene, name);
    // Recorded as soon as the object exists, before its fields are read, so that a later error
    // still finds it in topObjects().
    if (place.parent == topParent_) top_.push_back(go);
    return go;
}

GameObject* SceneBuilder::buildObject(const json& node, const File& file, const Place& place,
                                      const std::string* nameOverride) {
    std::string base = place.parent ? place.parent->gameObject().path() : "";
    std::string name;
    // The node's own name is checked for its type even when nameOverride replaces it. Only a node
    // with neither is an error.
    if (const json* n = member(node, "name")) {
        if (!n->is_string()) throw SceneError({file.shownAs, joinPath(base, place.where), "", "name"}, "expected a string");
        name = n->get<std::string>();
    } else if (!nameOverride) {
        throw SceneError({file.shownAs, joinPath(base, place.where)}, "missing \"name\"");
    }
    if (nameOverride) name = *nameOverride;

    GameObject* go = create(name, place);
    // From here errors name the object by its real path instead of a place such as "children[2]".
    JsonFieldReader reader(node, {file.shownAs, go->path()}, &refs_, file.scope);
    reader.markRead("name");
    readObjectFields(*go, reader, file);
    const json* components = member(node, "components");
    const json* children = member(node, "children");
    reader.markRead("components");
    reader.markRead("children");
    // Runs before components and children are built, so a misspelt key is reported on this object
    // first. The two lists are marked as read because they are handled below and not through the
    // reader.
    reader.requireAllRead();
    if (components) addComponents(*go, *components, file);
    if (children) addChildren(*go, *children, file);
    return go;
}

GameObject* SceneBuilder::buildInstance(const json& node, const File& file, const Place& place,
                                        const std::string* nameOverride) {
    std::string base = place.parent ? place.parent->gameObject().path() : "";
    std::string name;
    // The outermost name wins: one passed in by an enclosing instance, then this node's own, then
    // the one in the template. For example, an instance named "rock" of a template whose root is
    // "stone" becomes "rock".
    if (!nameOverride) {
        if (const json* n = member(node, "name")) {
            if (!n->is_string()) throw SceneError({file.shownAs, joinPath(base, place.where), "", "name"}, "expected a string");
            name = n->get<std::string>();
            nameOverride = &name;
        }
    }
    // The object does not exist yet, so its path is put together from the parent's path and the
    // name, or the place in the list when no name is known.
    SceneLocation from{file.shownAs, joinPath(base, nameOverride ? *nameOverride : place.where)};
    const json& path = node["template"];
    if (!path.is_string()) throw SceneError(from.withField("template"), "expected a template path");

    // The template is built in full first, its components and children included, so what follows
    // changes a finished object.
    GameObject* root = instantiate(path.get<std::string>(), from, place, nameOverride);
    // What the instance says on top of the template, written in (and referring into) this file.
    JsonFieldReader reader(node, {file.shownAs, root->path()}, &refs_, file.scope);
    reader.markRead("template");
    reader.markRead("name");
    readObjectFields(*root, reader, file);
    const json* components = member(node, "components");
    const json* children = member(node, "children");
    const json* overrides = member(node, "overrides");
    for (const char* key : {"components", "children", "overrides"}) reader.markRead(key);
    reader.requireAllRead();
    if (components) addComponents(*root, *components, file);
    if (children) addChildren(*root, *children, file);
    // Applied last, so a path can also lead to children and components that this instance has just
    // added.
    if (overrides) applyOverrides(*root, *overrides, file);
    return root;
}

GameObject* SceneBuilder::instantiate(const std::string& path, const SceneLocation& from, const Place& place,
                                      const std::string* nameOverride) {
    // A path still on the stack is being built right now. With S, A, B on the stack and A asked
    // for again, the message reads "A -> B -> A"; S is left out because the chain starts at the
    // first A.
    if (auto it = std::find(templateStack_.begin(), templateStack_.end(), path); it != templateStack_.end()) {
        std::string chain;
        for (; it != templateStack_.end(); ++it) chain += std::string(*it) + " -> ";
        throw SceneError(from, "template cycle: " + chain + path);
    }
    const TemplateCache::Entry& entry = templates_.get(path, from);
    // The stack keeps a view, so path must stay alive until the pop; the temporary string made in
    // buildInstance lasts until this call returns.
    templateStack_.push_back(path);
    // Ids inside the template are its own: two instances never see each other's objects.
    File inner{entry.shownAs, &refs_.newScope()};
    GameObject* root = buildNode(*entry.json, inner, Place{place.scene, place.parent, "root"}, nameOverride);
    templateStack_.pop_back();
    return root;
}

// Runs for plain objects and again for an instance's root, where a field that is present replaces
// what the template set and an absent one leaves it alone.
void SceneBuilder::readObjectFields(GameObject& go, JsonFieldReader& reader, const File& file) {
    std::string id;
    if (reader.read("id", id)) {
        if (id.empty()) reader.fail("id", "expected a non-empty id");
        // Defined in the scope of the file being read. An instance's root can therefore have one
        // id inside its template and another in the file that places it.
        refs_.define(*file.scope, id, &go, {file.shownAs, go.path()});
    }
    std::string tag;
    if (reader.read("tag", tag)) go.setTag(tag);
    bool active = true;
    if (reader.read("active", active)) go.setActive(active);
    Vec2 v;
    if (reader.readInRange("position", v, -FieldLimits::kWorldExtent, FieldLimits::kWorldExtent))
        go.transform().setLocalPosition(v);
    float degrees = 0;
    if (reader.read("rotation", degrees)) go.transform().setLocalRotation(degrees);
    // The range is symmetric, so negative scales are accepted. v is shared with the position above
    // and is used only after a successful read.
    if (reader.readInRange("scale", v, -FieldLimits::kMaxSize, FieldLimits::kMaxSize)) go.transform().setLocalScale(v);
}

void SceneBuilder::addComponents(GameObject& go, const json& list, const File& file) {
    SceneLocation where{file.shownAs, go.path()};
    if (!list.is_array()) throw SceneError(where.withField("components"), "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        // An entry that is not an object counts as having no type, so both mistakes get the same
        // message.
        const json* type = entry.is_object() ? member(entry, "type") : nullptr;
        if (!type || !type->is_string())
            throw SceneError(where, indexed("components", i) + ": expected {\"type\": \"TypeName\", ...}");
        // Locations hold only a view of the type name, so it is taken by reference from the JSON,
        // which lives through the build.
        const std::string& typeName = type->get_ref<const std::string&>();
        SceneLocation at = where.withComponent(typeName);
        const ComponentType* registered = ComponentRegistry::find(typeName);
        if (!registered) throw SceneError(at, "unknown component type");

        std::shared_ptr<Component> component = registered->create();
        JsonFieldReader reader(entry, at, &refs_, file.scope);
        reader.markRead("type");
        bool enabled = true;
        if (reader.read("enabled", enabled)) component->setEnabled(enabled);
        atComponent(at, [&] { registered->readFields(*component, reader); });
        reader.requireAllRead();
        // Attached only after its fields have been read and checked. If anything above throws, the
        // component is dropped without ever having belonged to the object.
        go.attach(std::move(component));
    }
}

void SceneBuilder::addChildren(GameObject& go, const json& list, const File& file) {
    if (!list.is_array()) throw SceneError({file.shownAs, go.path(), "", "children"}, "expected an array");
    // The scene stays null because create() uses the parent when there is one. Passing the same
    // file keeps the children in their parent's id scope.
    for (size_t i = 0; i < list.size(); ++i)
        buildNode(list[i], file, Place{nullptr, &go.transform(), indexed("children", i)});
}

void SceneBuilder::applyOverrides(GameObject& root, const json& list, const File& file) {
    SceneLocation where{file.shownAs, root.path()};
    if (!list.is_array()) throw SceneError(where.withField("overrides"), "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string at = indexed("overrides", i);
        if (!entry.is_object()) throw SceneError(where, at + ": expected {\"path\": ..., \"type\": ..., \"fields\": {...}}");
        // These keys are checked by hand, not through a JsonFieldReader, so that the error can
        // give the entry's index.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "path" && it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
                throw SceneError(where, at + ": unknown key \"" + it.key() + "\"");
        const json* path = member(entry, "path");
        const json* type = member(entry, "type");
        const json* fields = member(entry, "fields");
        const json* enabled = member(entry, "enabled");
        if (path && !path->is_string()) throw SceneError(where, at + ": \"path\" must be a string");
        if (!type || !type->is_string()) throw SceneError(where, at + ": missing \"type\"");
        if (fields && !fields->is_object()) throw SceneError(where, at + ": \"fields\" must be an object");
        if (enabled && !enabled->is_boolean()) throw SceneError(where, at + ": \"enabled\" must be true or false");

        std::string childPath = path ? path->get<std::string>() : "";
        Transform* target = root.transform().find(childPath);
        if (!target) throw SceneError(where, at + ": no object at path \"" + childPath + "\"");
        GameObject& object = target->gameObject();
        const std::string& typeName = type->get_ref<const std::string&>();
        SceneLocation there{file.shownAs, object.path(), typeName};
        const ComponentType* registered = ComponentRegistry::find(typeName);
        if (!registered) throw SceneError(there, "unknown component type");
        Component* component = nullptr;
        // The run-time type must match exactly, so a component of a derived type is not found
        // under its base's name. When an object has two of the same type, the first one is
        // overridden.
        for (const auto& c : object.components())
            if (const Component& existing = *c; std::type_index(typeid(existing)) == registered->type) {
                component = c.get();
                break;
            }
        if (!component) throw SceneError(there, "no such component to override");

        if (fields) {
            // The registered reader runs again on the existing component, this time seeing only
            // the override's fields. References in them are looked up among the ids of the file
            // that holds the override, not those of the template.
            JsonFieldReader reader(*fields, there, &refs_, file.scope);
            atComponent(there, [&] { registered->readFields(*component, reader); });
            reader.requireAllRead();
        }
        // "enabled" stands beside "fields" in an override, while in a component entry it sits
        // among the fields.
        if (enabled) component->setEnabled(enabled->get<bool>());
    }
}

}  // namespace douse
