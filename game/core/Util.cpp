#include "game/core/Util.h"

#include <cmath>
#include <limits>

#include "engine/platform/EpochClock.h"

namespace douse {
namespace {

// Truncates toward zero, clamped to the type's range (a clock far off the calendar must not
// make an undefined conversion).
template <class Int>
Int truncated(double value) {
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (std::isnan(value)) return 0;
    value = std::trunc(value);
    if (value <= lo) return std::numeric_limits<Int>::min();
    if (value >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

int32_t Util::GetCurrentTime() { return truncated<int32_t>(EpochClock::nowSeconds()); }

int32_t Util::GetCurrentTimeInDays() { return truncated<int32_t>(EpochClock::nowSeconds() / kSecondsPerDay); }

double Util::GetCurrentTimeInDouble() { return EpochClock::nowSeconds(); }

int64_t Util::GetCurrentTimeInMills() { return truncated<int64_t>(EpochClock::nowSeconds() * 1000.0); }

}  // namespace douse
