#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace douse {

// Reads a component's fields from a scene or template file. Each read returns true when the
// field is present and leaves the value untouched when it is absent; a present field of the
// wrong kind throws a SceneError that names the file, the object and the field.
// References to objects are resolved once the whole file has been built, so a reference may
// point to an object that comes later in the file.
class FieldReader {
public:
    virtual ~FieldReader() = default;

    virtual bool read(std::string_view field, bool& out) = 0;
    virtual bool read(std::string_view field, int& out) = 0;
    virtual bool read(std::string_view field, float& out) = 0;
    virtual bool read(std::string_view field, double& out) = 0;
    virtual bool read(std::string_view field, std::string& out) = 0;
    virtual bool read(std::string_view field, Vec2& out) = 0;
    virtual bool read(std::string_view field, Color& out) = 0;
    virtual bool read(std::string_view field, std::vector<int>& out) = 0;
    virtual bool read(std::string_view field, std::vector<float>& out) = 0;
    virtual bool read(std::string_view field, std::vector<std::string>& out) = 0;
    virtual bool read(std::string_view field, std::vector<Vec2>& out) = 0;
    // The field's JSON text, for components with structured settings.
    virtual bool readJsonText(std::string_view field, std::string& out) = 0;
    // An object reference ({"ref": "id"} or null); assign runs after the file is built.
    virtual bool readObjectRef(std::string_view field, std::function<void(GameObject*)> assign) = 0;
    virtual bool readObjectRefs(std::string_view field,
                                std::function<void(std::vector<GameObject*>)> assign) = 0;
    // Reports a field value that has the right kind but a bad value.
    [[noreturn]] virtual void fail(std::string_view field, std::string_view problem) = 0;

    // A number (or each coordinate of a point) that only makes sense from min to max; outside
    // it the load fails at the field. out is untouched unless the value is good.
    bool readInRange(std::string_view field, int& out, double min, double max);
    bool readInRange(std::string_view field, float& out, double min, double max);
    bool readInRange(std::string_view field, Vec2& out, double min, double max);
    bool readInRange(std::string_view field, std::vector<Vec2>& out, double min, double max);

    bool read(std::string_view field, Ref<GameObject>& out) {
        return readObjectRef(field, [&out](GameObject* go) { out = Ref<GameObject>(go); });
    }
    // A reference to a component: the first component of type T on the referenced object.
    template <class T>
    bool read(std::string_view field, Ref<T>& out) {
        return readObjectRef(field, [&out](GameObject* go) { out = Ref<T>(go ? go->getComponent<T>() : nullptr); });
    }
    bool read(std::string_view field, std::vector<Ref<GameObject>>& out) {
        return readObjectRefs(field, [&out](std::vector<GameObject*> gos) {
            out.clear();
            for (auto* go : gos) out.emplace_back(go);
        });
    }
    template <class T>
    bool read(std::string_view field, std::vector<Ref<T>>& out) {
        return readObjectRefs(field, [&out](std::vector<GameObject*> gos) {
            out.clear();
            for (auto* go : gos) out.emplace_back(go ? go->getComponent<T>() : nullptr);
        });
    }
    // An enumeration written as one of the given names.
    template <class E>
    bool readEnum(std::string_view field, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string text;
        if (!read(field, text)) return false;
        for (auto& [name, value] : names)
            if (name == text) {
                out = value;
                return true;
            }
        fail(field, "unknown value \"" + text + "\"");
        return false;  // not reached: fail throws (g++ ignores [[noreturn]] on the virtual call)
    }
};

}  // namespace douse
