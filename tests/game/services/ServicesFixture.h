/*
 * Gives the tests of the game services a common starting point. Settings and paths are held in
 * static instances that outlive a single test, so they are dropped both before and after each one,
 * and the clock and AppInfo are put back at the end.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/BannerConfig.h"
#include "game/services/FileHelper.h"
#include "game/services/PathHelper.h"
#include "game/services/RemoteConfig.h"
#include "tests/support/TestSupport.h"

namespace douse::test {

// A fresh data directory and preference store, the clock held still, and no cached instances.
class ServicesTest : public ::testing::Test {
protected:
    static constexpr double kDay = 86400.0;

    ServicesTest() {
        AppInfo::setDataDirectory(dir.path());
        // Has to follow setDataDirectory(), because paths are computed once and would otherwise
        // keep pointing at an earlier directory.
        forget();
        // One hour into day 19000, so small changes of the time do not cross midnight.
        EpochClock::setNow(19000 * kDay + 3600);
    }
    ~ServicesTest() override {
        forget();
        EpochClock::useSystemClock();
        AppInfo::reset();
    }
    static void forget() {
        PathHelper::reset();
        RemoteConfig::resetInstance();
        BannerConfig::resetInstance();
    }

    void writeRemote(const std::string& text) { FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), text); }
    void writeBanner(const std::string& text) {
        FileHelper::WriteAllText(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE(), text);
    }

    // dir must be declared before prefs, which is built from its path.
    TempDir dir{"services"};
    PreferenceStore prefs{dir.path()};
};

}  // namespace douse::test
