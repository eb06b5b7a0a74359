#pragma once
#include <cstdint>

namespace douse::bench {

// Heap allocations made by the whole process so far (operator new is counted in the benchmark
// binary), for "allocations per frame" figures.
int64_t allocationCount();
// With DOUSE_ALLOC_TRACE=FILE set, records the stack of every allocation between on and off and
// writes them to FILE at off.
void traceAllocations(bool on);

}  // namespace douse::bench
