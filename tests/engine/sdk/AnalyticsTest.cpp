/*
 * Logs events through the static Analytics interface into a temporary data directory, under a
 * clock set by hand, and compares the bytes of analytics.jsonl with literal text. The fixture
 * points AppInfo at the directory, pins EpochClock and empties the list of recent events, then
 * undoes this afterwards, because all three are process-wide state that would leak into other
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Files.h"
#include "engine/sdk/Analytics.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        AppInfo::setDataDirectory(dir.path());
        // The fraction shows that times are cut to whole seconds, not rounded: 1700000000.75 is
        // expected in the file as 1700000000.
        EpochClock::setNow(1700000000.75);
        Analytics::clearRecent();
    }
    ~AnalyticsTest() override {
        Analytics::clearRecent();
        EpochClock::useSystemClock();
        AppInfo::reset();
    }
    // The "<missing>" text keeps an absent file distinct from an empty one in a failure message.
    std::string fileText() const { return Files::readAllText(dir / "analytics.jsonl").value_or("<missing>"); }

    test::TempDir dir{"analytics"};
};

TEST_F(AnalyticsTest, WritesOneJsonLinePerEventInKeyOrder) {
    Analytics::logEvent("level_0_0", {{"status", "play"}});
    EpochClock::advance(61);
    // The keys go in as z, a and must come out as a, z. The quote, line break and backslash must
    // be escaped, or the event would spread over two lines.
    Analytics::logEvent("ad_click", {{"z", "last"}, {"a", "say \"hi\"\n\\"}});
    Analytics::logEvent("bare");
    EXPECT_EQ(fileText(),
              "{\"name\": \"level_0_0\", \"params\": {\"status\": \"play\"}, \"time\": 1700000000}\n"
              "{\"name\": \"ad_click\", \"params\": {\"a\": \"say \\\"hi\\\"\\n\\\\\", \"z\": \"last\"}, "
              "\"time\": 1700000061}\n"
              "{\"name\": \"bare\", \"params\": {}, \"time\": 1700000061}\n");
    EXPECT_EQ(Analytics::filePath(), dir / "analytics.jsonl");
}

TEST_F(AnalyticsTest, SameClockAndEventsGiveTheSameBytes) {
    const auto run = [&](const std::filesystem::path& where) {
        AppInfo::setDataDirectory(where);
        // This is 259205; with steps of 0.4 the three events fall at 259205, 259205.4 and
        // 259205.8, all written as 259205. Setting it inside the lambda gives both runs the same
        // times.
        EpochClock::setNow(86400.0 * 3 + 5);
        for (int i = 0; i < 3; ++i) {
            Analytics::logEvent("level_1_" + std::to_string(i), {{"status", "fail"}});
            EpochClock::advance(0.4);
        }
        return Files::readAllText(where / "analytics.jsonl").value_or("");
    };
    test::TempDir other("analytics-b");
    const std::string first = run(dir.path());
    EXPECT_EQ(first, run(other.path()));
    EXPECT_NE(first.find("\"time\": 259205}"), std::string::npos) << first;
}

TEST_F(AnalyticsTest, InvalidUtf8IsReplacedRatherThanDroppingTheLine) {
    // The byte 0xff cannot occur in UTF-8; the expected line has U+FFFD (ef bf bd) in its place.
    Analytics::logEvent("name", {{"status", std::string("bad\xff")}});
    EXPECT_EQ(fileText(), "{\"name\": \"name\", \"params\": {\"status\": \"bad\xef\xbf\xbd\"}, \"time\": 1700000000}\n");
}

TEST_F(AnalyticsTest, AFileThatCannotBeOpenedIsLoggedNotThrown) {
    std::filesystem::create_directory(dir / "analytics.jsonl");  // a directory where the file should be
    test::LogCapture log;
    EXPECT_NO_THROW(Analytics::logEvent("level_0_1", {{"status", "success"}}));
    EXPECT_TRUE(log.has(LogLevel::Error, "analytics: cannot open"));
    // The event still reaches the recent list although nothing could be written to disk.
    ASSERT_EQ(Analytics::recentEvents().size(), 1u);
    EXPECT_EQ(Analytics::recentEvents()[0].name, "level_0_1");
}

TEST_F(AnalyticsTest, RecentEventsAreBounded) {
    // Five events over the limit push out e0 to e4, so the oldest one left, at the front, is e5.
    for (int i = 0; i < static_cast<int>(Analytics::kRecentLimit) + 5; ++i)
        Analytics::logEvent("e" + std::to_string(i));
    const auto recent = Analytics::recentEvents();
    ASSERT_EQ(recent.size(), Analytics::kRecentLimit);
    EXPECT_EQ(recent.front().name, "e5");
    EXPECT_EQ(recent.back().name, "e" + std::to_string(Analytics::kRecentLimit + 4));
    EXPECT_EQ(recent.back().time, 1700000000);
}

}  // namespace
