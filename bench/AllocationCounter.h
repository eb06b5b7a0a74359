#pragma once
#include <cstdint>

namespace douse::bench {

// Heap allocations made by the whole process so far (operator new is counted in the benchmark
// binary), for "allocations per frame" figures.
int64_t allocationCount();

}  // namespace douse::bench
