/*
 * Checks the settings that RemoteConfig reads from its cache file and the index it advances from
 * day to day. Instance() reads the file once, member by member over the defaults, so a test writes
 * the file before its first use. onUserEnter() compares today with the day kept in the preferences
 * and moves the index, and getInterstitialLevelInterval() uses that index to pick an entry from
 * the interval array. Index and day live in the preference store, not in the instance.
 */
#include <sstream>
#include <string>

#include "tests/game/services/ServicesFixture.h"

using namespace douse;

namespace {

class RemoteConfigTest : public test::ServicesTest {
protected:
    // Each start of the game at a given local epoch time.
    void startAt(double epochSeconds) {
        EpochClock::setNow(epochSeconds);
        // Instance and preferences carry over from one call to the next, so successive starts
        // build on the stored day and index.
        RemoteConfig::Instance().onUserEnter();
    }
    // The fallback of -1 lies outside the real indexes, so a key that was never written can be
    // told from index 0.
    int storedIndex() const { return prefs.getInt("InterstitialLevelInterval_useIndex", -1); }
    int storedDay() const { return prefs.getInt("InterstitialLevelInterval_day", 0); }
};

// Every field in one line, so a whole config compares at once.
std::string describe(const RemoteConfig& c) {
    std::ostringstream out;
    // Each number is followed by a comma, the last one too: {1, 2} becomes "[1,2,] ". The expected
    // text in the full cache test relies on this.
    auto list = [&](const std::vector<int32_t>& v) {
        out << "[";
        for (int32_t i : v) out << i << ",";
        out << "] ";
    };
    out << c.interstitial_pause_interval << " " << c.interstitial_level_interval << " " << c.interstitial_level_show
        << " " << c.banner_level_show << " " << c.interstitial_time_interval << " " << c.hint_free_level << " "
        << c.hint_hand_level_max << " '" << c.promote_man_id << "' ";
    list(c.promote_man_level);
    out << c.fiveStarRateLevel << " " << c.collectStarShowCount << " " << c.freePrize_status << " " << c.timeGold_total
        << " " << c.timeGold_count << " ";
    list(c.interstitial_level_interval_new);
    return out.str();
}

TEST_F(RemoteConfigTest, DefaultsWithoutACacheFile) {
    test::LogCapture log;
    const RemoteConfig& c = RemoteConfig::Instance();
    EXPECT_FLOAT_EQ(c.interstitial_pause_interval, 60.0f);
    EXPECT_EQ(c.interstitial_level_interval, 3);
    EXPECT_EQ(c.interstitial_level_show, 10);
    EXPECT_EQ(c.banner_level_show, 5);
    EXPECT_FLOAT_EQ(c.interstitial_time_interval, 0.0f);
    EXPECT_EQ(c.hint_free_level, 5);
    EXPECT_EQ(c.hint_hand_level_max, 15);
    EXPECT_EQ(c.promote_man_id, "18");
    EXPECT_EQ(c.promote_man_level, (std::vector<int32_t>{12, 25, 45}));
    EXPECT_EQ(c.fiveStarRateLevel, 6);
    EXPECT_EQ(c.collectStarShowCount, 5);
    EXPECT_EQ(c.freePrize_status, 1);
    EXPECT_EQ(c.timeGold_total, 24000);
    EXPECT_EQ(c.timeGold_count, 12);
    EXPECT_EQ(c.interstitial_level_interval_new, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
    // The same object comes back each time, so the reference c stays good as long as
    // resetInstance() is not called.
    EXPECT_EQ(&RemoteConfig::Instance(), &c);
}

TEST_F(RemoteConfigTest, FirstStartUsesIndexZeroAndLogsIt) {
    // The day is the number of whole days in the epoch time: 19000 * 86400 + 10 seconds is still
    // day 19000.
    startAt(19000 * kDay + 10);
    EXPECT_EQ(storedIndex(), 0);
    EXPECT_EQ(storedDay(), 19000);
    test::LogCapture log;
    EXPECT_EQ(RemoteConfig::Instance().getInterstitialLevelInterval(), 2);
    // The choice is logged at Error level on each read, as index and value. This one line is the
    // only error expected here, hence the count of 1.
    EXPECT_TRUE(log.has(LogLevel::Error, "interstitial_level_interval_new:0 value:2"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    // The preference store itself holds the two keys (written directly, not through a wrapper).
    EXPECT_TRUE(prefs.hasKey("InterstitialLevelInterval_useIndex"));
    EXPECT_TRUE(prefs.hasKey("InterstitialLevelInterval_day"));
}

TEST_F(RemoteConfigTest, TheIndexCountsDistinctDaysOfPlay) {
    struct Start {
        double at;
        int index;
        int day;
        int interval;
    };
    // The order of the rows matters, since each one starts from what the row before it stored. The
    // index goes up by one when the new day is later than the stored day, however large the gap:
    // 19001 to 19009 takes it from 1 to 2. Going back to 19004 keeps 2 but stores 19004, so 19005
    // counts as later again and gives 3. The array is {2, 1}, so index 0 gives 2 and all higher
    // ones give 1.
    const Start starts[] = {
        {19000 * kDay + 100, 0, 19000, 2},
        {19000 * kDay + 80000, 0, 19000, 2},  // same day, later hour
        {19001 * kDay, 1, 19001, 1},          // midnight starts the next day
        {19009 * kDay + 5, 2, 19009, 1},      // days skipped count once
        {19004 * kDay, 2, 19004, 1},          // clock set back: no advance, the earlier day is stored
        {19005 * kDay - 0.5, 2, 19004, 1},    // still the earlier day: whole days, truncated
        {19005 * kDay, 3, 19005, 1},
    };
    for (const Start& s : starts) {
        startAt(s.at);
        EXPECT_EQ(storedIndex(), s.index) << s.at;
        EXPECT_EQ(storedDay(), s.day) << s.at;
        EXPECT_EQ(RemoteConfig::Instance().getInterstitialLevelIntervalDay(), s.day);
        EXPECT_EQ(RemoteConfig::Instance().getInterstitialLevelInterval(), s.interval) << s.at;
    }
}

TEST_F(RemoteConfigTest, AnIndexPastTheArrayUsesTheLastEntryAndIsKept) {
    // Written straight into the store, as if left from many days of play. The array has two
    // entries, so the read uses entry 1, and the log names that entry and not 5.
    prefs.setInt("InterstitialLevelInterval_useIndex", 5);
    test::LogCapture log;
    EXPECT_EQ(RemoteConfig::Instance().getInterstitialLevelInterval(), 1);
    EXPECT_TRUE(log.has(LogLevel::Error, "interstitial_level_interval_new:1 value:1"));
    // Only the lookup is limited. The stored 5 is left alone, so a longer array could still make
    // use of it.
    EXPECT_EQ(storedIndex(), 5);
}

TEST_F(RemoteConfigTest, BeforeAnyStartTheFirstEntryIsUsed) {
    // The stored index is -1 until onUserEnter runs; reading then must not run off the array.
    test::LogCapture log;
    EXPECT_EQ(RemoteConfig::Instance().getInterstitialLevelInterval(), 2);
    EXPECT_TRUE(log.has(LogLevel::Error, "interstitial_level_interval_new:0 value:2"));
    // Reading does not write: the key is still missing afterwards, and the first real start can
    // set index 0.
    EXPECT_EQ(storedIndex(), -1);
}

TEST_F(RemoteConfigTest, APartialCacheChangesOnlyItsMembers) {
    writeRemote(R"({"interstitial_level_show": 3})");
    // A RemoteConfig built directly holds the defaults and does not look at the cache, which makes
    // it the base for comparison.
    RemoteConfig expected;
    expected.interstitial_level_show = 3;
    EXPECT_EQ(describe(RemoteConfig::Instance()), describe(expected));
}

TEST_F(RemoteConfigTest, AFullCacheReplacesEveryDefaultAndIgnoresOtherMembers) {
    // Each value differs from its default, so a member that was not read would show up. The zeros
    // are taken as real values and not as missing ones, 24.0 is accepted for an integer because it
    // is whole, and the unknown someday_key passes without an error.
    writeRemote(R"({
        "interstitial_pause_interval": 30.5, "interstitial_level_interval": 4, "interstitial_level_show": 2,
        "banner_level_show": 1, "interstitial_time_interval": 12, "hint_free_level": 0, "hint_hand_level_max": 7,
        "promote_man_id": "21", "promote_man_level": [1, 2], "fiveStarRateLevel": 9, "collectStarShowCount": 0,
        "freePrize_status": 0, "timeGold_total": 1200, "timeGold_count": 24.0,
        "interstitial_level_interval_new": [4, 3, 2], "someday_key": {"x": 1}})");
    test::LogCapture log;
    const RemoteConfig& c = RemoteConfig::Instance();
    EXPECT_EQ(describe(c), "30.5 4 2 1 12 0 7 '21' [1,2,] 9 0 0 1200 24 [4,3,2,] ");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(RemoteConfigTest, AnEmptyIntervalArrayFallsBackToTwoThenOne) {
    writeRemote(R"({"interstitial_level_interval_new": []})");
    // Two starts on successive days move the index from 0 to 1, so both entries of the fallback
    // are read.
    startAt(19000 * kDay);
    EXPECT_EQ(RemoteConfig::Instance().getInterstitialLevelInterval(), 2);
    startAt(19001 * kDay);
    EXPECT_EQ(RemoteConfig::Instance().getInterstitialLevelInterval(), 1);
    EXPECT_EQ(RemoteConfig::Instance().interstitial_level_interval_new, (std::vector<int32_t>{2, 1}));
}

TEST_F(RemoteConfigTest, TheInstanceIsReadOncePerRun) {
    // This first read creates the instance, so the file written next has no effect until the
    // reset.
    const int before = RemoteConfig::Instance().interstitial_level_show;
    writeRemote(R"({"interstitial_level_show": 99})");
    EXPECT_EQ(RemoteConfig::Instance().interstitial_level_show, before);
    RemoteConfig::resetInstance();  // the next start
    EXPECT_EQ(RemoteConfig::Instance().interstitial_level_show, 99);
}

// A broken cache must not stop the game: the defaults hold and the file is named in the log.
TEST_F(RemoteConfigTest, ACacheThatIsNotAnObjectKeepsTheDefaults) {
    // Three kinds of bad file: no text at all, text that does not parse (one is a good object cut
    // short), and valid JSON whose top level is not an object.
    for (const char* text : {"", "not json", "{\"interstitial_level_show\": 3", "[1, 2]", "\"text\"", "null", "7"}) {
        // Without this the instance from the previous text would be returned and the new file
        // never read.
        forget();
        writeRemote(text);
        test::LogCapture log;
        EXPECT_EQ(describe(RemoteConfig::Instance()), describe(RemoteConfig{})) << text;
        EXPECT_TRUE(log.has(LogLevel::Error, PathHelper::CACHE_REMOTE_CONFIG_FILE() + ": not a JSON object")) << text;
    }
}

TEST_F(RemoteConfigTest, MembersOfTheWrongTypeKeepTheirDefaults) {
    // Nothing is converted or rounded: "3" is not a number, 2.5 is not whole, and 18 is not a
    // string. 3000000000 is above the int32_t limit of 2147483647, and 1e300 is beyond the range
    // of a float. One bad element rejects a whole list, so [1, "x"] does not become [1].
    writeRemote(R"({
        "interstitial_level_show": "3", "hint_free_level": 2.5, "promote_man_id": 18,
        "promote_man_level": [1, "x"], "interstitial_level_interval_new": 5, "timeGold_total": 3000000000,
        "interstitial_pause_interval": "60", "banner_level_show": null, "freePrize_status": true,
        "interstitial_time_interval": 1e300, "collectStarShowCount": 7})");
    test::LogCapture log;
    RemoteConfig expected;
    // The one good member, placed last, shows that reading goes on after the bad ones.
    expected.collectStarShowCount = 7;
    EXPECT_EQ(describe(RemoteConfig::Instance()), describe(expected));
    const std::string& file = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    for (const char* member : {"interstitial_level_show", "hint_free_level", "promote_man_id", "promote_man_level",
                               "interstitial_level_interval_new", "timeGold_total", "interstitial_pause_interval",
                               "banner_level_show", "freePrize_status", "interstitial_time_interval"})
        EXPECT_TRUE(log.has(LogLevel::Error, file + ": member '" + member + "'")) << member;
    // Exactly one error for each of the ten bad members, and none for collectStarShowCount.
    EXPECT_EQ(log.count(LogLevel::Error), 10);
}

}  // namespace
