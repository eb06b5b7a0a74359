#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

namespace douse {

// Storage of single objects that are made and dropped while a level runs (tweens, delayed
// calls, contact pairs, scene objects and their components), kept for the next object of
// the same size instead of going back to the heap. The lists are per thread; a block freed on
// another thread joins that thread's list. A list keeps at most kMaxKept blocks; beyond that
// they are freed.
namespace recycling {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxBlock = 512;
constexpr uint32_t kMaxKept = 4096;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers see every block come and go.
constexpr bool kEnabled = false;
#else
constexpr bool kEnabled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    FreeBlock* head[kMaxBlock / kGranule];
    uint32_t kept[kMaxBlock / kGranule];
};

// Trivially destructible: a block freed during exit, after this thread's destructors ran,
// still finds a list.
inline thread_local constinit FreeLists lists{};

constexpr std::size_t classOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

inline void* take(std::size_t bytes) {
    if (kEnabled && bytes <= kMaxBlock) {
        std::size_t c = classOf(bytes);
        if (FreeBlock* b = lists.head[c]) {
            lists.head[c] = b->next;
            --lists.kept[c];
            return b;
        }
        return ::operator new((c + 1) * kGranule);
    }
    return ::operator new(bytes);
}

inline void give(void* p, std::size_t bytes) noexcept {
    if (kEnabled && bytes <= kMaxBlock) {
        std::size_t c = classOf(bytes);
        if (lists.kept[c] < kMaxKept) {
            auto* b = static_cast<FreeBlock*>(p);
            b->next = lists.head[c];
            lists.head[c] = b;
            ++lists.kept[c];
            return;
        }
    }
    ::operator delete(p);
}

}  // namespace recycling

// A standard allocator over the recycled blocks, for std::allocate_shared, node containers
// and the small vectors of objects that come and go.
template <class T>
class RecyclingAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "recycled blocks have the default alignment");

    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(recycling::take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { recycling::give(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept { return true; }
};

}  // namespace douse
