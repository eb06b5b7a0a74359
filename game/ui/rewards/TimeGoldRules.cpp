/*
 * Turns the two remote numbers into a fill time and a coin rate, then maps elapsed seconds to
 * coins, fullness and step progress. TimeGoldSettings::from replaces unusable values first, and
 * its divisions rely on that. Apart from the record of logged warnings nothing here keeps state,
 * so equal inputs give equal results.
 */
#include "game/ui/rewards/TimeGoldRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <set>

#include "engine/platform/Log.h"

namespace douse {
namespace {

// One line per bad value in a run: every win dialog's chest reads the settings again.
void warnOnce(const std::string& line) {
    static std::mutex mutex;
    static std::set<std::string> written;
    std::lock_guard lock(mutex);
    // insert reports whether the line is new, so the full text, bad value included, decides what
    // counts as a repeat.
    if (written.insert(line).second) Log::warning(line);
}

}  // namespace

TimeGoldSettings TimeGoldSettings::from(int32_t remoteCount, int32_t remoteTotal) {
    TimeGoldSettings s;
    if (remoteCount >= 1 && remoteCount <= kMaxCount)
        s.count = remoteCount;
    else
        warnOnce("remote timeGold_count " + std::to_string(remoteCount) + " is outside 1.." + std::to_string(kMaxCount) +
                 " (a chest needs at least one " + std::to_string(kStepSeconds) + "-second step); using " +
                 std::to_string(kDefaultCount));
    if (remoteTotal >= 0)
        s.total = remoteTotal;
    else
        warnOnce("remote timeGold_total " + std::to_string(remoteTotal) + " is negative; using " + std::to_string(kDefaultTotal));
    // The defaults give 86400 / 12 = 7200 seconds. The upper bound on count keeps this at 10 or
    // more, so the step count dividing the next line is at least 1.
    s.maxTime = kSecondsPerDay / s.count;
    // By default 2000 coins a chest over 720 steps, about 2.78 each.
    s.oneCircleAddCoin = static_cast<float>(static_cast<double>(s.total) / s.count / (s.maxTime / kStepSeconds));
    return s;
}

double timeGoldUsed(double now, double start, int32_t maxTime) {
    const double used = now - start;
    if (!(used > 0)) return 0;  // also a damaged (not a number) start
    return std::min(used, static_cast<double>(maxTime));
}

int32_t timeGoldCoins(float oneCircleAddCoin, double timeUsed) {
    // Only whole steps count: 25 seconds at the default rate is 2 steps, 5.56 coins, rounded up to
    // 6.
    const auto steps = static_cast<int64_t>(timeUsed) / TimeGoldSettings::kStepSeconds;
    const float coins = std::ceil(oneCircleAddCoin * static_cast<float>(steps));
    // A float of a huge daily total may round past the int range.
    if (coins >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    // The limit as a float rounds up to 2147483648, so whatever gets here lies below it and fits
    // the cast.
    return static_cast<int32_t>(coins);
}

TimeGoldState timeGoldStateAt(const TimeGoldSettings& settings, double timeUsed) {
    TimeGoldState state;
    state.timeUsed = timeUsed;
    state.full = timeUsed >= settings.maxTime;
    state.coins = timeGoldCoins(settings.oneCircleAddCoin, timeUsed);
    // 25 seconds gives 0.5, and 30 gives 0 as a new step begins.
    state.stepProgress = static_cast<float>(std::fmod(timeUsed, TimeGoldSettings::kStepSeconds) / TimeGoldSettings::kStepSeconds);
    return state;
}

std::string timeGoldLeftText(int32_t maxTime, double timeUsed) {
    // Dropping the fraction of the used time rounds the time left up: 7199.5 of 7200 seconds still
    // shows 00:00:01.
    const int64_t left = std::max<int64_t>(0, maxTime - static_cast<int64_t>(timeUsed));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left % 3600 / 60), static_cast<long long>(left % 60));
    return text;
}

std::string coinAmountText(int32_t coins) {
    if (coins < 1000) return std::to_string(coins);
    // The hundreds digit is cut, not rounded, so 1999 reads "1.9k" and a label never promises more
    // than the chest holds.
    return std::to_string(coins / 1000) + "." + std::to_string(coins % 1000 / 100) + "k";
}

}  // namespace douse
