#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace douse {

namespace componentcast {

// Concrete component classes get dense ids in the order they are first seen.
inline constexpr int kMaxClasses = 1024;
int classIdOf(const std::type_info& type);

// What casting a class to T gives, per class id: 0 not asked yet, kNotA, or the pointer
// adjustment from the Component part to the T part as (offset * 4) | 1. Written and read from
// any thread: every writer stores the same answer.
inline constexpr int32_t kNotA = 2;
template <class T>
inline std::atomic<int32_t> answers[kMaxClasses];

}  // namespace componentcast

// dynamic_cast<T*>(component) for a component class or an interface it implements, at the cost
// of an array read: the first cast of each class to T asks dynamic_cast and remembers the answer
// (for a given most-derived class the adjustment never changes).
template <class T>
T* componentCast(Component* component) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const int id = component->classId();
        if (id >= componentcast::kMaxClasses) return dynamic_cast<T*>(component);
        std::atomic<int32_t>& answer = componentcast::answers<Plain>[id];
        int32_t known = answer.load(std::memory_order_relaxed);
        if (known == 0) {
            T* cast = dynamic_cast<T*>(component);
            const auto offset = cast ? reinterpret_cast<std::intptr_t>(cast) - reinterpret_cast<std::intptr_t>(component) : 0;
            answer.store(cast ? static_cast<int32_t>(offset * 4) | 1 : componentcast::kNotA, std::memory_order_relaxed);
            return cast;
        }
        if (known == componentcast::kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(component) + (known >> 2));
    }
}

template <class T>
const T* componentCast(const Component* component) {
    return componentCast<const T>(const_cast<Component*>(component));
}

template <class T>
Ref<T> Component::refAs() {
    return Ref<T>(componentCast<T>(this));
}

}  // namespace douse
