/*
 * Checks that a level's status reaches Analytics as an event named after its two numbers, on the
 * phone platforms and not on the desktop ones. Another test blocks the log file and expects an
 * error in the log instead of an exception in the caller.
 */
#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/sdk/Analytics.h"
#include "game/services/LevelStatusEvent.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

class LevelStatusEventTest : public ::testing::Test {
protected:
    LevelStatusEventTest() {
        // The analytics log is written below the data directory, so it ends up in the temporary
        // one.
        AppInfo::setDataDirectory(dir.path());
        EpochClock::setNow(1000);
        Analytics::clearRecent();
    }
    ~LevelStatusEventTest() override {
        Analytics::clearRecent();
        EpochClock::useSystemClock();
        AppInfo::reset();
    }
    test::TempDir dir{"level-status"};
};

TEST_F(LevelStatusEventTest, LogsOnPhonesOnly) {
    EXPECT_EQ(LevelStatusEvent::eventName(1, 3), "level_1_3");
    struct Case {
        const char* platform;
        bool logged;
    };
    for (const Case c : {Case{"Android", true}, Case{"IPhonePlayer", true}, Case{"LinuxPlayer", false},
                         Case{"WindowsPlayer", false}}) {
        AppInfo::setPlatform(c.platform);
        // Emptied for each platform, so the expected size is exactly 1 or 0 and events[0] belongs
        // to this case.
        Analytics::clearRecent();
        EXPECT_EQ(LevelStatusEvent::log(0, 2, "play"), c.logged) << c.platform;
        const auto events = Analytics::recentEvents();
        ASSERT_EQ(events.size(), c.logged ? 1u : 0u) << c.platform;
        if (c.logged) {
            EXPECT_EQ(events[0].name, "level_0_2");
            EXPECT_EQ(events[0].params, (std::map<std::string, std::string>{{"status", "play"}}));
        }
    }
}

TEST_F(LevelStatusEventTest, AnUnwritableLogDoesNotStopTheCaller) {
    // A directory that has the log file's name cannot be opened for writing, which forces the
    // failure.
    std::filesystem::create_directory(dir / "analytics.jsonl");
    test::LogCapture log;
    EXPECT_NO_THROW(LevelStatusEvent::log(2, 0, "fail"));
    EXPECT_TRUE(log.has(LogLevel::Error, "analytics"));
}

}  // namespace
