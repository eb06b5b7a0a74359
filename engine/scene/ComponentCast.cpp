/*
 * Numbers component classes under a lock: the map's size before insertion becomes the new id,
 * giving 0, 1, 2, and repeats keep theirs.
 */
#include "engine/scene/ComponentCast.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace douse::componentcast {

int classIdOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> ids;
    std::lock_guard lock(mutex);
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<int>(ids.size()));
    return it->second;
}

}  // namespace douse::componentcast
