#pragma once
#include <memory>

namespace douse {

// A weak handle to a scene object or component. It reads as null once its target has been
// destroyed (at the end of the frame in which destroy was asked), so game code can always ask
// "does it still exist?" without owning it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.weak()) {}

    void reset(T* target = nullptr) {
        if (target) ptr_ = std::shared_ptr<T>(target->shared_from_this(), target);
        else ptr_.reset();
    }

    T* get() const {
        if (auto locked = ptr_.lock()) return locked.get();
        return nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace douse
