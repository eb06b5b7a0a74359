/*
 * Checks how PrefManager turns game values into entries of the preference store and back:
 * defaults, key names, encodings and the limits applied on reading. Each fixture test has an empty
 * store and a clock held at a fixed time. Tests write through PrefManager and look at the raw
 * store, or put raw values in the store and read them through PrefManager. Values tied to days or
 * times follow the global clock, which goes back to the system time afterwards. The closing tests
 * cover counters at the integer limit and the clock conversions in Util.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/EpochClock.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/play/LevelResult.h"
#include "game/services/RemoteConfig.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

// 2024-03-05 12:00:00.25 local time, a Tuesday.
constexpr double kNoon = 1709640000.25;

class PrefManagerTest : public ::testing::Test {
protected:
    // The quarter second is exact in binary, so tests can compare this time for plain equality
    // after a trip through text.
    void SetUp() override { EpochClock::setNow(kNoon); }
    void TearDown() override { EpochClock::useSystemClock(); }

    test::TempDir dir{"prefmanager"};
    PreferenceStore store{dir.path()};  // fresh install; instance() while it lives
};

TEST_F(PrefManagerTest, AFreshInstallReadsTheDefaults) {
    // The defaults that are not zero, false or empty come first: three hints, skin "0" chosen and
    // owned, music and sound on.
    EXPECT_EQ(PrefManager::getHintCount(), 3);
    EXPECT_EQ(PrefManager::getManStyle(), "0");
    EXPECT_EQ(PrefManager::getUnlockedMan(), std::vector<std::string>{"0"});
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
    EXPECT_TRUE(PrefManager::isSoundEnable());
    EXPECT_EQ(PrefManager::getLocalizetion(), "");
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0.0);
    EXPECT_EQ(PrefManager::getStar(2, 4), 0);
    EXPECT_EQ(PrefManager::getUnlockLevel(2), 0);
    for (int value : {PrefManager::getLevelPassed(), PrefManager::getCoin(), PrefManager::getLastDailyRewardClaim(),
                      PrefManager::getDailyRewardClaimCount(), PrefManager::getVideoWatchedCount(),
                      PrefManager::getLotteryCount(), PrefManager::getManPromoteBeginTime(),
                      PrefManager::getManPromoteShowCount(), PrefManager::getCollectStarShowCount()})
        EXPECT_EQ(value, 0);
    for (bool flag : {PrefManager::isHintUsed(), PrefManager::isHintDesShowed(), PrefManager::isLotteryUsed(),
                      PrefManager::isWinHandShowed(), PrefManager::isPromoteManUnlocked()})
        EXPECT_FALSE(flag);
    EXPECT_EQ(store.size(), 0u);  // reading never writes
}

TEST_F(PrefManagerTest, EveryValueLandsUnderItsKeyAndEncoding) {
    // Each value differs from its fresh-install default, and the integers are read back below with
    // a fallback of -99, so a setter that missed its key cannot pass unnoticed.
    PrefManager::setStar(2, 4, 3);
    PrefManager::setUnlockLevel(2, 5);
    PrefManager::setLevelPassed(11);
    PrefManager::setBgMusiceEnable(false);
    PrefManager::setSoundEnable(false);
    PrefManager::setHintCount(7);
    PrefManager::setCoin(250);
    PrefManager::setLastDailyRewardClaim(19787);
    PrefManager::setDailyRewardClaimCount(4);
    PrefManager::setManStyle("12");
    PrefManager::setVideoWatchedCount(2);
    PrefManager::setHintUsed();
    PrefManager::setHintDesShowed();
    PrefManager::setLotteryUsed();
    PrefManager::setWinHandShowed();
    PrefManager::setLotteryCount(9);
    PrefManager::setManPromoteShowCount(6);
    PrefManager::setLocalization("German");
    PrefManager::setPromoteManUnlocked();

    struct IntKey {
        const char* key;
        int value;
    };
    // Switches are stored as the integers 0 and 1. Values kept per level carry both numbers in the
    // key, so setStar(2, 4, 3) becomes levelStar_2_4 with the value 3.
    for (auto [key, value] : std::vector<IntKey>{
             {"levelStar_2_4", 3}, {"unlockLevel_2", 5}, {"LevelPassed", 11}, {"BgMusiceEnable", 0},
             {"SoundEnable", 0}, {"HintCount", 7}, {"coin", 250}, {"LastDailyRewardClaim", 19787},
             {"DailyRewardClaimCount", 4}, {"VideoWatchedCount", 2}, {"HintUsed", 1}, {"HintDesShowed", 1},
             {"LotteryUsed", 1}, {"WinHandShowed", 1}, {"LotteryCount", 9}, {"ManPromoteShowCount", 6},
             {"PromoteManUnlocked", 1}})
        EXPECT_EQ(store.getInt(key, -99), value) << key;
    EXPECT_EQ(store.getString("manStyle"), "12");
    EXPECT_EQ(store.getString("Localization_lan"), "German");
    // Without the separator, (1, 12) and (11, 2) would share the key levelStar_112.
    EXPECT_FALSE(store.hasKey("levelStar_24"));  // the 1.0.0 layout stays apart

    EXPECT_EQ(PrefManager::getStar(2, 4), 3);
    // The order of the two numbers counts: only (2, 4) was written, so (4, 2) still has its
    // default.
    EXPECT_EQ(PrefManager::getStar(4, 2), 0);
    EXPECT_FALSE(PrefManager::isBgMusiceEnable());
    EXPECT_FALSE(PrefManager::isSoundEnable());
    EXPECT_TRUE(PrefManager::isLotteryUsed());
}

TEST_F(PrefManagerTest, SwitchesReadTheirStoredValuesDifferently) {
    // Music is on only for exactly 1; effects are on for anything but 0.
    store.setInt("BgMusiceEnable", 2);
    store.setInt("SoundEnable", 2);
    EXPECT_FALSE(PrefManager::isBgMusiceEnable());
    EXPECT_TRUE(PrefManager::isSoundEnable());
    PrefManager::setBgMusiceEnable(true);
    EXPECT_EQ(store.getInt("BgMusiceEnable"), 1);
}

TEST_F(PrefManagerTest, UnlockingASkinTwiceAppendsItOnce) {
    // The list is one text joined with dots, and it starts from the default "0", so the first
    // unlock writes "0.5" and not "5". A name must not contain a dot, or it would read back as two
    // skins.
    PrefManager::unlockMan("5");
    PrefManager::unlockMan("5");
    EXPECT_EQ(store.getString("unlockedMans"), "0.5");
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "5"}));
    PrefManager::unlockMan("0");  // everyone owns it already
    PrefManager::unlockMan("ninja");
    EXPECT_EQ(store.getString("unlockedMans"), "0.5.ninja");

    // Empty pieces are kept as the text has them.
    store.setString("unlockedMans", "0..3.");
    // Two dots give four pieces, and the second and fourth are empty. Code that walks this list
    // has to cope with empty names.
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "", "3", ""}));
}

TEST_F(PrefManagerTest, TheFirstLaunchTimeIsKept) {
    PrefManager::setManPromoteBeginTime();
    // The fraction is dropped, since this time is stored as whole seconds.
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 1709640000);
    EpochClock::advance(3 * 86400.0);  // a later launch
    // Finds a stored time and leaves it alone, so calling this on each launch does no harm.
    PrefManager::setManPromoteBeginTime();
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 1709640000);
}

TEST_F(PrefManagerTest, TheCollectStarCountIsPerEpochDay) {
    PrefManager::setCollectStarShowCount(2);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 2);
    // The day number is part of the key: 1709640000 / 86400 is 19787.5, cut to 19787.
    EXPECT_EQ(store.getInt("CollectStarShowCount_19787"), 2);
    EpochClock::setNow(19788 * 86400.0 - 0.5);  // still the same day, just before midnight
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 2);
    EpochClock::setNow(19788 * 86400.0);
    // The new day reads a key that nobody has written, so the count starts again at 0 without any
    // reset step.
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
    PrefManager::setCollectStarShowCount(1);
    EXPECT_EQ(store.getInt("CollectStarShowCount_19787"), 2);  // the old day's key stays
}

TEST_F(PrefManagerTest, TheTimedGoldTimeRoundTripsThroughItsText) {
    PrefManager::setTimeGoldBeginTime();
    EXPECT_EQ(store.getString("TimeGoldBeginTime"), "1709640000.25");
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), kNoon);

    // Fifteen significant digits: ten of seconds leave five for the fraction.
    EpochClock::setNow(1709640000.123456789);
    PrefManager::setTimeGoldBeginTime();
    EXPECT_EQ(store.getString("TimeGoldBeginTime"), "1709640000.12346");
    // What comes back is the rounded text's value, about 3 microseconds away from the clock's, so
    // it is not compared with the clock.
    EXPECT_DOUBLE_EQ(PrefManager::getTimeGoldBeginTime(), 1709640000.12346);

    struct Case {
        double seconds;
        const char* text;
    };
    // Trailing zeros and a bare decimal point are left out, and very large values switch to an
    // exponent. Each form has to be readable by parseTime.
    for (auto [seconds, text] : std::vector<Case>{{0.0, "0"}, {12.5, "12.5"}, {-3.0, "-3"}, {1e20, "1e+20"}}) {
        EXPECT_EQ(PrefManager::formatTime(seconds), text);
        // Starts at a value that is none of the cases, so a parse that reports success without
        // writing its result would show.
        double back = -1;
        EXPECT_TRUE(PrefManager::parseTime(text, back));
        EXPECT_EQ(back, seconds);
    }
}

TEST_F(PrefManagerTest, ADamagedTimedGoldTimeReadsAsZeroWithAWarning) {
    test::LogCapture log;
    store.setString("TimeGoldBeginTime", "yesterday");
    // Text that is not a number counts as no time at all, the same 0 that a fresh install gives.
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0.0);
    EXPECT_TRUE(log.has(LogLevel::Warning, "TimeGoldBeginTime"));
}

TEST_F(PrefManagerTest, ASmallerUnlockValueReplacesALargerOne) {
    // The setter stores what it is given and keeps no maximum. A caller that wants progress only
    // to grow has to compare first.
    PrefManager::setUnlockLevel(1, 8);
    PrefManager::setUnlockLevel(1, 3);
    EXPECT_EQ(PrefManager::getUnlockLevel(1), 3);
}

// A damaged or edited save: every number reads inside its range, with one warning naming the
// key however often it is read.
TEST_F(PrefManagerTest, StoredNumbersReadInsideTheirRange) {
    // The limits for days and times move with the clock. Here they are day 19787 and second
    // 1709640000, and both stay put because the fixture holds the clock still.
    const int today = Util::GetCurrentTimeInDays(), now = Util::GetCurrentTime();
    struct Case {
        const char* key;
        int32_t stored;
        // A plain function pointer, so getters without arguments go in by name and the per-level
        // ones through lambdas that capture nothing.
        int (*read)();
        int32_t expected;
    };
    const Case cases[] = {
        {"levelStar_1_2", INT32_MAX, [] { return PrefManager::getStar(1, 2); }, 3},
        {"levelStar_1_3", -7, [] { return PrefManager::getStar(1, 3); }, 0},
        {"unlockLevel_1", INT32_MIN, [] { return PrefManager::getUnlockLevel(1); }, 0},
        {"LevelPassed", -1, PrefManager::getLevelPassed, 0},
        {"HintCount", -3, PrefManager::getHintCount, 0},
        {"coin", INT32_MIN, PrefManager::getCoin, 0},
        {"LastDailyRewardClaim", INT32_MIN, PrefManager::getLastDailyRewardClaim, 0},
        {"DailyRewardClaimCount", -2, PrefManager::getDailyRewardClaimCount, 0},
        {"ManPromoteShowCount", -9, PrefManager::getManPromoteShowCount, 0},
        {"ManPromoteBeginTime", -60, PrefManager::getManPromoteBeginTime, 0},
    };
    // Each case has a key of its own, so a warning already given for one cannot hide the warning
    // expected for the next. Stars are cut to at most 3, and negative numbers are raised to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::LogCapture log;
        store.setInt(c.key, c.stored);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.has(LogLevel::Warning, std::string("\"") + c.key + "\""));
        EXPECT_EQ(store.getInt(c.key), c.stored) << "reading never rewrites the save";
    }
    // Days and times: up to a day ahead of the clock (a clock set back) is kept, later is not.
    store.setInt("LastDailyRewardClaim", today + 1);
    // Tomorrow, 19788, is still accepted as it stands, while INT32_MAX below is cut to that same
    // day.
    EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), today + 1);
    store.setInt("LastDailyRewardClaim", INT32_MAX);
    EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), today + 1);
    store.setInt("ManPromoteBeginTime", INT32_MAX);
    // One day ahead in seconds: 1709640000 + 86400 = 1709726400.
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), now + 86400);
    store.setString("TimeGoldBeginTime", "1e300");
    // The text parses as a valid double far out of range, so it is limited rather than treated as
    // damaged. Minus infinity goes to the lower end in the same way.
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), now + 86400.0);
    store.setString("TimeGoldBeginTime", "-inf");
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0.0);
}

// Counters at the top of their range stay there when the game adds one.
TEST_F(PrefManagerTest, CountersAtTheirLimitDoNotWrap) {
    // Adding one here would overflow a signed integer, which is undefined behaviour in C++, so the
    // counter has to be checked before it is raised.
    store.setInt("LevelPassed", INT32_MAX);
    // LevelResult keeps state outside the store, which a fresh store does not clear. It is
    // therefore reset before use and again at the end for the tests that follow.
    LevelResult::reset();
    LevelResult::store(0, 0, 2);
    EXPECT_EQ(PrefManager::getLevelPassed(), INT32_MAX);
    EXPECT_EQ(PrefManager::getStar(0, 0), 2);

    store.setInt(RemoteConfig::kUseIndexKey, INT32_MAX);
    // Yesterday as the stored day gives onUserEnter() a new day to deal with, and the index must
    // still stay at its limit.
    store.setInt(RemoteConfig::kDayKey, Util::GetCurrentTimeInDays() - 1);
    RemoteConfig config;
    config.onUserEnter();
    EXPECT_EQ(store.getInt(RemoteConfig::kUseIndexKey), INT32_MAX);
    EXPECT_EQ(config.getInterstitialLevelInterval(), 1) << "the last entry of the list {2, 1}";
    LevelResult::reset();
}

TEST(UtilClock, TruncatesTheLocalEpochTowardZero) {
    // This test has no fixture, so it sets the clock itself and has to return to the system clock
    // in its last line.
    EpochClock::setNow(1709640000.5);
    EXPECT_EQ(Util::GetCurrentTime(), 1709640000);
    // 1709640000.5 seconds are a little over 19787.5 days, and the part day is dropped.
    EXPECT_EQ(Util::GetCurrentTimeInDays(), 19787);
    EXPECT_EQ(Util::GetCurrentTimeInMills(), 1709640000500LL);
    EXPECT_EQ(Util::GetCurrentTimeInDouble(), 1709640000.5);
    EpochClock::setNow(-1.5);  // before 1970: toward zero, not down
    EXPECT_EQ(Util::GetCurrentTime(), -1);
    // -1.5 seconds is a tiny negative part of a day. Rounding down would give day -1, while
    // truncation gives 0.
    EXPECT_EQ(Util::GetCurrentTimeInDays(), 0);
    EpochClock::setNow(1e12);  // past 2038 the 32-bit seconds saturate instead of wrapping
    EXPECT_EQ(Util::GetCurrentTime(), 2147483647);
    // Milliseconds are 64 bits wide, so 1e12 seconds still fit as 1e15 where the seconds have
    // reached their limit.
    EXPECT_EQ(Util::GetCurrentTimeInMills(), 1000000000000000LL);
    EpochClock::useSystemClock();
}

}  // namespace
