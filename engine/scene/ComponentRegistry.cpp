/*
 * Keeps component types in two maps: full entries by name, and names by C++ type. A lookup by type
 * finds the name first and then the entry, so addType() must fill both. Registering the same name
 * again replaces its entry.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace douse {
namespace {

struct Registry {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void ComponentRegistry::addType(ComponentType type) {
    auto& r = registry();
    r.names.insert_or_assign(type.type, type.name);
    // Copied out first, because the entry, name included, is moved into the map in the same call
    // that needs the key.
    std::string name = type.name;
    r.byName.insert_or_assign(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) {
    auto& r = registry();
    auto it = r.names.find(type);
    return it == r.names.end() ? nullptr : find(it->second);
}

std::string ComponentRegistry::nameOf(std::type_index type) {
    auto& r = registry();
    if (auto it = r.names.find(type); it != r.names.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Keeps what follows the last "::", so douse::Spinner gives Spinner.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace douse
