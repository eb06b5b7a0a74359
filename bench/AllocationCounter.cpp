/*
 * Replaces the program's global operator new and delete, so that heap allocations can be counted
 * and, on request, traced. The new operators add to one atomic counter and take their memory from
 * malloc or aligned_alloc. While tracing is on, record also stores call stacks in fixed arrays,
 * and switching it off writes them out as text. Callers read the counter before and after a span
 * and use the difference.
 */
#include "bench/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made by other files' static constructors are counted too.
// Relaxed order is enough because no other data is published through it.
std::atomic<int64_t> allocations{0};

// Stacks of the allocations made while tracing (any thread), written to DOUSE_ALLOC_TRACE
// when tracing stops: "alloc BYTES", then one line per frame, "OBJECT_FILE OFFSET SYMBOL".
constexpr int kTraceDepth = 24;
constexpr int kTraceCapacity = 4096;
// Static storage rather than a vector: growing a container here would call operator new from
// inside operator new.
void* traceFrames[kTraceCapacity][kTraceDepth];
int traceDepths[kTraceCapacity];
std::size_t traceBytes[kTraceCapacity];
std::atomic<int> traceCount{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;  // backtrace itself may allocate

void record(std::size_t size) {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    // fetch_add gives each thread a slot of its own. The count runs on past the capacity: after
    // 5000 allocations it reads 5000 while the first 4096 stacks are kept, so the reader has to
    // clamp it.
    int slot = traceCount.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kTraceCapacity) return;
    inTrace = true;
    traceBytes[slot] = size;
    traceDepths[slot] = backtrace(traceFrames[slot], kTraceDepth);
    inTrace = false;
}

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    record(size);
    // malloc(0) may return null, which would look like a failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(alignment);
    // Rounds the size up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 become
    // 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

int64_t douse::bench::allocationCount() { return allocations.load(std::memory_order_relaxed); }

void douse::bench::traceAllocations(bool on) {
    const char* file = std::getenv("DOUSE_ALLOC_TRACE");
    if (!file) return;
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before the traced span
    tracing = on;
    if (on) return;
    FILE* f = std::fopen(file, "w");
    if (!f) return;
    const int count = std::min(traceCount.load(), kTraceCapacity);
    for (int i = 0; i < count; ++i) {
        std::fprintf(f, "alloc %zu\n", traceBytes[i]);
        for (int j = 0; j < traceDepths[i]; ++j) {
            Dl_info info{};
            // Offsets are taken from the object's load base, so they do not depend on where it was
            // loaded: base 0x1000 and return address 0x1235 give 0x234.
            if (dladdr(traceFrames[i][j], &info) && info.dli_fname) {
                // A return address: the call is the byte before it.
                auto offset = static_cast<unsigned long>(static_cast<char*>(traceFrames[i][j]) -
                                                         static_cast<char*>(info.dli_fbase)) - 1;
                std::fprintf(f, "  %s %lx %s\n", info.dli_fname, offset, info.dli_sname ? info.dli_sname : "?");
            } else {
                std::fprintf(f, "  ? %p ?\n", traceFrames[i][j]);
            }
        }
    }
    std::fclose(f);
    traceCount = 0;
}

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
// Memory from malloc and from aligned_alloc both goes back through free, so the size and alignment
// arguments can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
