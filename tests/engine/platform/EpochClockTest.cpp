/*
 * Tests the clock in its two modes: a manual one that moves only when told, and the system's with
 * local time and an optional offset. The mode is static, so each test ends by going back to the
 * system clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/EpochClock.h"

using namespace douse;

namespace {

struct EpochClockTest : ::testing::Test {
    void TearDown() override { EpochClock::useSystemClock(); }
};

TEST_F(EpochClockTest, ManualClockHoldsItsValueAndAdvances) {
    EXPECT_FALSE(EpochClock::isManual());
    EpochClock::setNow(1'700'000'000.0);
    EXPECT_TRUE(EpochClock::isManual());
    EXPECT_EQ(EpochClock::nowSeconds(), 1'700'000'000.0);
    EXPECT_EQ(EpochClock::nowSeconds(), 1'700'000'000.0);
    // Sixty frames of 1/60 s, then a day skipped by a script.
    for (int i = 0; i < 60; ++i) EpochClock::advance(1.0 / 60.0);
    EpochClock::advance(86400.0);
    // 1,700,000,000 + 1 + 86,400. Doubles of this size are about 0.00000024 apart, so sixty small
    // additions may end slightly off the exact sum.
    EXPECT_NEAR(EpochClock::nowSeconds(), 1'700'086'401.0, 1e-6);
    EpochClock::setNow(5.0);
    EXPECT_EQ(EpochClock::nowSeconds(), 5.0);
    EpochClock::useSystemClock();
    EXPECT_FALSE(EpochClock::isManual());
    EXPECT_GT(EpochClock::nowSeconds(), 1'600'000'000.0);
}

// The clock reads local time: UTC plus the zone's offset.
TEST_F(EpochClockTest, SystemClockIncludesTheLocalOffset) {
    std::optional<std::string> oldTz;
    if (const char* tz = std::getenv("TZ")) oldTz = tz;
    setenv("TZ", "UTC-3", 1);  // POSIX sign: three hours east of Greenwich
    // The C library takes up a changed TZ for certain only after this call, here and again after
    // the old value is back.
    tzset();
    const double utc = static_cast<double>(std::time(nullptr));
    const double local = EpochClock::nowSeconds();
    if (oldTz) setenv("TZ", oldTz->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // 3 * 3600 = 10800 seconds; the two seconds cover the dropped fraction in time() and the gap
    // between both readings.
    EXPECT_NEAR(local - utc, 3 * 3600.0, 2.0);
}

TEST_F(EpochClockTest, AdvanceOnTheSystemClockAddsAnOffset) {
    const double before = EpochClock::systemNowSeconds();
    EpochClock::advance(3600.0);
    EXPECT_FALSE(EpochClock::isManual());
    EXPECT_NEAR(EpochClock::nowSeconds() - before, 3600.0, 2.0);
    // Also drops the offset, so the hour is gone again.
    EpochClock::useSystemClock();
    EXPECT_NEAR(EpochClock::nowSeconds() - before, 0.0, 2.0);
}

}  // namespace
