#include <gtest/gtest.h>

#include <string>

#include "game/ui/rewards/TimeGoldRules.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

struct SettingsCase {
    const char* name;
    int remoteCount, remoteTotal;
    int count, total, maxTime;
    const char* logged;  // a fragment of the warning, or null when the values are taken
};

class TimeGoldSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

// A count of 0 or below divides by zero; above 8640 a chest is shorter than one 10-second step
// (maxTime / 10 is 0, another division by zero). Such values, and a negative total, keep the
// defaults with a line naming the value.
TEST_P(TimeGoldSettingsTest, RemoteValuesThatBreakTheChestKeepTheDefaults) {
    const SettingsCase& c = GetParam();
    LogCapture log;
    const TimeGoldSettings s = TimeGoldSettings::from(c.remoteCount, c.remoteTotal);
    EXPECT_EQ(s.count, c.count);
    EXPECT_EQ(s.total, c.total);
    EXPECT_EQ(s.maxTime, c.maxTime);
    EXPECT_GT(s.maxTime / TimeGoldSettings::kStepSeconds, 0);
    if (c.logged) EXPECT_TRUE(log.has(LogLevel::Warning, c.logged));
    else EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeGoldSettingsTest,
    ::testing::Values(SettingsCase{"Defaults", 12, 24000, 12, 24000, 7200, nullptr},
                      SettingsCase{"OneChestADay", 1, 500, 1, 500, 86400, nullptr},
                      SettingsCase{"TheShortestChest", 8640, 24000, 8640, 24000, 10, nullptr},
                      SettingsCase{"NoCoinsAtAll", 12, 0, 12, 0, 7200, nullptr},
                      SettingsCase{"ZeroChests", 0, 24000, 12, 24000, 7200, "timeGold_count 0 "},
                      SettingsCase{"NegativeChests", -3, 24000, 12, 24000, 7200, "timeGold_count -3 "},
                      SettingsCase{"AStepLongerThanTheChest", 8641, 24000, 12, 24000, 7200, "timeGold_count 8641 "},
                      SettingsCase{"NegativeTotal", 12, -1, 12, 24000, 7200, "timeGold_total -1 "}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
    double timeUsed;
    int coins;
    bool full;
    const char* left;
    const char* label;
};

// The default chest: 7200 s, 2000 coins, 2000/720 coins a step.
TEST(TimeGoldRules, TheDefaultChestAtItsExamplePoints) {
    const TimeGoldSettings s = TimeGoldSettings::from(12, 24000);
    EXPECT_EQ(s.claimMinimum(), 2);
    EXPECT_EQ(s.tripleFrom(), 1000);
    const PointCase cases[] = {
        {0, 0, false, "02:00:00", "0"},         {9.99, 0, false, "01:59:51", "0"},
        {10, 3, false, "01:59:50", "3"},        {3599.9, 998, false, "01:00:01", "998"},
        {3600, 1000, false, "01:00:00", "1.0k"}, {5508, 1528, false, "00:28:12", "1.5k"},
        {7141, 1984, false, "00:00:59", "1.9k"}, {7200, 2000, true, "00:00:00", "2.0k"},
    };
    for (const PointCase& c : cases) {
        const TimeGoldState state = timeGoldStateAt(s, c.timeUsed);
        EXPECT_EQ(state.coins, c.coins) << c.timeUsed;
        EXPECT_EQ(state.full, c.full) << c.timeUsed;
        EXPECT_EQ(timeGoldLeftText(s.maxTime, c.timeUsed), c.left) << c.timeUsed;
        EXPECT_EQ(coinAmountText(state.coins), c.label) << c.timeUsed;
    }
    EXPECT_FLOAT_EQ(timeGoldStateAt(s, 3604.5).stepProgress, 0.45f);
    for (auto [coins, label] : {std::pair{999, "999"}, {1000, "1.0k"}, {1530, "1.5k"}, {1999, "1.9k"}, {20000, "20.0k"}})
        EXPECT_EQ(coinAmountText(coins), label);
    // 10 hours left on a one-chest day.
    EXPECT_EQ(timeGoldLeftText(86400, 50400), "10:00:00");
}

TEST(TimeGoldRules, ElapsedTimeIsHeldBetweenAnEmptyAndAFullChest) {
    EXPECT_EQ(timeGoldUsed(1.7e9, 0, 7200), 7200);      // never claimed: the stored start is 0
    EXPECT_EQ(timeGoldUsed(1000, 400.5, 7200), 599.5);
    EXPECT_EQ(timeGoldUsed(1000, 5000, 7200), 0);       // the clock was set back
    EXPECT_EQ(timeGoldUsed(1000, 1e300, 7200), 0);
    EXPECT_EQ(timeGoldUsed(1000, std::numeric_limits<double>::quiet_NaN(), 7200), 0);
}

TEST(TimeGoldRules, AHugeDailyTotalStaysInTheIntRange) {
    const TimeGoldSettings s = TimeGoldSettings::from(1, 2147483647);
    EXPECT_EQ(timeGoldStateAt(s, s.maxTime).coins, 2147483647);
    EXPECT_EQ(coinAmountText(2147483647), "2147483.6k");
}

}  // namespace
}  // namespace douse::test
