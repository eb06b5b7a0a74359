#pragma once
#include <cstdint>
#include <string>

namespace douse {

// The numbers of the timed gold chest, apart from any scene object: what one chest holds and
// how it fills from the two remote settings, and what the chest shows at a moment.
struct TimeGoldSettings {
    static constexpr int32_t kDefaultCount = 12;     // chests a day
    static constexpr int32_t kDefaultTotal = 24000;  // coins of all chests of a day
    static constexpr int32_t kStepSeconds = 10;      // one accrual step
    static constexpr int32_t kSecondsPerDay = 86400;
    // More chests a day would make a chest shorter than one step.
    static constexpr int32_t kMaxCount = kSecondsPerDay / kStepSeconds;

    int32_t count = kDefaultCount;
    int32_t total = kDefaultTotal;
    int32_t maxTime = 0;           // seconds to fill one chest
    float oneCircleAddCoin = 0.0f; // coins added per step

    // From the remote values. A count outside 1..kMaxCount (a division by zero, or a step longer
    // than the chest) keeps 12 and a negative total keeps 24000, each with a log line naming
    // the value (once per value in a run).
    static TimeGoldSettings from(int32_t remoteCount, int32_t remoteTotal);

    // The smallest claim: the whole coins of one step.
    int32_t claimMinimum() const { return static_cast<int32_t>(oneCircleAddCoin); }
    // From this many coins on a claim is offered for tripling: half of one chest.
    int32_t tripleFrom() const { return total / count / 2; }
};

// What the chest shows `timeUsed` seconds into its filling (already held in 0..maxTime).
struct TimeGoldState {
    double timeUsed = 0;
    int32_t coins = 0;
    bool full = false;
    float stepProgress = 0;  // 0..1 through the current 10-second step
};

// Seconds of filling at `now` for a chest started at `start`: never below 0 (a clock set back
// gives an empty chest), never above maxTime (a full chest stays full).
double timeGoldUsed(double now, double start, int32_t maxTime);
TimeGoldState timeGoldStateAt(const TimeGoldSettings& settings, double timeUsed);
// The coins after timeUsed seconds: oneCircleAddCoin per whole step, rounded up, in single
// precision.
int32_t timeGoldCoins(float oneCircleAddCoin, double timeUsed);
// The time left as hh:mm:ss, each part at least two digits ("00:00:59", "10:00:00").
std::string timeGoldLeftText(int32_t maxTime, double timeUsed);
// A coin amount on a small label: the number below 1000, thousands "." hundreds "k" from
// 1000 on (1530 is "1.5k", 2000 is "2.0k").
std::string coinAmountText(int32_t coins);

}  // namespace douse
