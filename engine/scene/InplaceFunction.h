/*
 * Holds any copyable callable behind one fixed type by pairing a raw buffer with a pointer to a
 * table of functions for the callable's real type. The constructor chooses the table, and calling,
 * copying, moving and destroying all go through it. A null table pointer means empty, and the
 * buffer then holds nothing that may be touched.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace douse {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class T>
inline constexpr bool kIsStdFunction = false;
template <class Signature>
inline constexpr bool kIsStdFunction<std::function<Signature>> = true;

// A std::function that keeps callables of up to Capacity bytes inside itself (std::function
// keeps only 16 trivially copyable bytes, so a lambda holding a Ref or a few values goes to the
// heap): for calls made every time a level does something small (a tween's step, a delayed
// call). A larger callable still works, from the heap.
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    // The first condition keeps this template from taking over copies of a non-const
    // InplaceFunction; the second makes overload resolution pass over things that cannot be called
    // this way.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    InplaceFunction(F&& f) {
        using T = std::decay_t<F>;
        // Empty in, empty out, as std::function does.
        if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T> || kIsStdFunction<T>) {
            // Without this test a null pointer would be stored as a callable, and operator bool
            // would answer true.
            if (!f) return;
        }
        if constexpr (kInside<T>) {
            ::new (static_cast<void*>(storage_)) T(std::forward<F>(f));
            ops_ = &kInsideOps<T>;
        } else {
            ::new (static_cast<void*>(storage_)) T*(new T(std::forward<F>(f)));
            ops_ = &kHeapOps<T>;
        }
    }

    InplaceFunction(const InplaceFunction& o) {
        if (o.ops_) o.ops_->copy(storage_, o.storage_);
        ops_ = o.ops_;
    }
    InplaceFunction(InplaceFunction&& o) noexcept {
        if (o.ops_) o.ops_->move(storage_, o.storage_);
        // The move has already destroyed the source's callable, so its table must be cleared or
        // its destructor would destroy it again.
        ops_ = std::exchange(o.ops_, nullptr);
    }
    InplaceFunction& operator=(const InplaceFunction& o) {
        // The copy is made in a temporary first: if it throws, this object still has its old
        // callable.
        if (this != &o) *this = InplaceFunction(o);
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& o) noexcept {
        if (this != &o) {
            reset();
            if (o.ops_) o.ops_->move(storage_, o.storage_);
            ops_ = std::exchange(o.ops_, nullptr);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    ~InplaceFunction() { reset(); }

    // There is no test for empty, so calling an empty one is not allowed; check operator bool
    // where that can happen.
    R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }
    explicit operator bool() const noexcept { return ops_ != nullptr; }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(void*, const void*);
        void (*move)(void*, void*);  // leaves the source empty (destroyed)
        void (*destroy)(void*);
    };

    // With 48 bytes, six 8-byte pointers fit and seven go to the heap. A type whose move may throw
    // also goes there, because moving an InplaceFunction is noexcept.
    template <class T>
    static constexpr bool kInside = sizeof(T) <= Capacity && alignof(T) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<T>;

    // The copy entry is compiled for every stored type, so a move-only callable, such as a lambda
    // holding a unique_ptr, is rejected at compile time.
    template <class T>
    static constexpr Ops kInsideOps = {
        [](void* s, Args&&... args) -> R { return (*static_cast<T*>(s))(std::forward<Args>(args)...); },
        [](void* d, const void* s) { ::new (d) T(*static_cast<const T*>(s)); },
        [](void* d, void* s) {
            ::new (d) T(std::move(*static_cast<T*>(s)));
            static_cast<T*>(s)->~T();
        },
        [](void* s) { static_cast<T*>(s)->~T(); },
    };

    // The buffer holds just a T*. A move hands over that pointer without touching the callable,
    // while a copy allocates a new one.
    template <class T>
    static constexpr Ops kHeapOps = {
        [](void* s, Args&&... args) -> R { return (**static_cast<T**>(s))(std::forward<Args>(args)...); },
        [](void* d, const void* s) { ::new (d) T*(new T(**static_cast<T* const*>(s))); },
        [](void* d, void* s) { ::new (d) T*(*static_cast<T**>(s)); },
        [](void* s) { delete *static_cast<T**>(s); },
    };

    void reset() noexcept {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

    // Mutable so that the const call operator can run callables that change their own state.
    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace douse
