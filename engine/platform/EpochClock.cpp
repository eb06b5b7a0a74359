/*
 * Answers what time the local clock shows, from the real clock plus an offset or from a held
 * value. The mode and both numbers sit in one shared state behind one mutex, which is not
 * recursive: nowSeconds calls systemNowSeconds while holding it, so that method must not lock.
 */
#include "engine/platform/EpochClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace douse {
namespace {

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    double manualSeconds = 0.0;
    double systemOffset = 0.0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

}  // namespace

double EpochClock::systemNowSeconds() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double utc = duration<double>(now.time_since_epoch()).count();
    // At two hours ahead of UTC tm_gmtoff is 7200, so 1000.5 gives 8200.5; the fraction comes from
    // now, as whole has none.
    return utc + static_cast<double>(local.tm_gmtoff);
}

double EpochClock::nowSeconds() {
    std::lock_guard lock(state().mutex);
    if (state().manual) return state().manualSeconds;
    return systemNowSeconds() + state().systemOffset;
}

void EpochClock::setNow(double epochSeconds) {
    std::lock_guard lock(state().mutex);
    state().manual = true;
    state().manualSeconds = epochSeconds;
}

void EpochClock::advance(double seconds) {
    std::lock_guard lock(state().mutex);
    if (state().manual)
        state().manualSeconds += seconds;
    else
        state().systemOffset += seconds;
}

void EpochClock::useSystemClock() {
    std::lock_guard lock(state().mutex);
    state().manual = false;
    state().systemOffset = 0.0;
}

bool EpochClock::isManual() {
    std::lock_guard lock(state().mutex);
    return state().manual;
}

}  // namespace douse
