#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Recycling.h"

namespace douse {

// One registered component type: how to make it and how to read its fields from a file.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::shared_ptr<Component>()> create;
    std::function<void(Component&, FieldReader&)> readFields;
};

// Type name → factory and field reader. Registering a new component is one call:
//   ComponentRegistry::add<Spinner>("Spinner", [](Spinner& s, FieldReader& f) {
//       f.read("speed", s.speed);
//   });
class ComponentRegistry {
public:
    template <class T>
    static void add(std::string name, std::function<void(T&, FieldReader&)> fields = {}) {
        ComponentType type{
            std::move(name), std::type_index(typeid(T)),
            [] { return std::static_pointer_cast<Component>(std::allocate_shared<T>(RecyclingAllocator<T>())); },
            [fields](Component& c, FieldReader& r) {
                if (fields) fields(static_cast<T&>(c), r);
            }};
        addType(std::move(type));
    }

    static void addType(ComponentType type);
    static const ComponentType* find(std::string_view name);
    static const ComponentType* find(std::type_index type);
    // The registered name of a type, or its demangled C++ name without namespaces.
    static std::string nameOf(std::type_index type);
};

}  // namespace douse
