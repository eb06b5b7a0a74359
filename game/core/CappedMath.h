#pragma once
#include <cstdint>
#include <limits>

namespace douse {

// a + b held at the ends of the int range instead of overflowing: counters read from a save
// may sit at any value, and one more win must not wrap them.
constexpr int32_t addCapped(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace douse
