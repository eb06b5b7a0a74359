#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "game/core/MessageManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/ListScroll.h"
#include "game/flow/LoadingController.h"
#include "game/services/FileHelper.h"
#include "game/services/PathHelper.h"
#include "tests/game/flow/FlowFixture.h"

using namespace douse;
using douse::test::FlowTest;

namespace {

// Counts STARS_UPDATE by section while alive.
struct StarUpdates {
    StarUpdates() { MessageManager::instance().Subscribe(Event::STARS_UPDATE, h); }
    ~StarUpdates() { MessageManager::instance().Unsubscribe(Event::STARS_UPDATE, h); }
    std::vector<int> sections;
    Handler<void(int)> h = Handler<void(int)>::callable([this](int s) { sections.push_back(s); });
};

}  // namespace

// 1.0.0 kept "unlockLevel" (highest unlocked global level, from 0) and "levelStar_<global>".
TEST_F(FlowTest, MigrationFromOneZeroZero) {
    struct Case {
        int old;
        std::vector<int> unlock;        // unlock values per section afterwards
        std::vector<int> updates;       // STARS_UPDATE sections, in order
        int totalStarGeted;
    };
    for (const Case& c : std::vector<Case>{
             {0, {0, 0, 0}, {0}, 1},             // stars of global level 0, stops at level 1
             {2, {2, 0, 0}, {0}, 6},
             {4, {4, 0, 0}, {0, 1}, 9},          // section 0 wholly passed; section 1 level 0 reached
             {5, {4, 1, 0}, {0, 1}, 12},
             {6, {4, 3, 0}, {0, 1, 2}, 13},      // the last level of a section reached: all of it counts
             {7, {4, 3, 0}, {0, 1, 2}, 15},
             {8, {4, 3, 2}, {0, 1, 2}, 18},      // the last level of the last section: every section passed
             {20, {4, 3, 2}, {0, 1, 2}, 18},
         }) {
        prefs.deleteAll();
        LevelManager::reset();
        prefs.setInt("unlockLevel", c.old);
        // global level g had g % 3 + 1 stars
        for (int g = 0; g < 9; ++g) prefs.setInt("levelStar_" + std::to_string(g), g % 3 + 1);
        LevelManager::init();
        StarUpdates updates;
        LoadingController loading;
        loading.adpatV1_0_0();
        for (int s = 0; s < 3; ++s) EXPECT_EQ(PrefManager::getUnlockLevel(s), c.unlock[s]) << "old " << c.old << " section " << s;
        EXPECT_EQ(updates.sections, c.updates) << "old " << c.old;
        EXPECT_EQ(LevelManager::totalStarGeted, c.totalStarGeted) << "old " << c.old;
        EXPECT_EQ(prefs.getInt("unlockLevel"), c.old);  // the old keys stay
    }
    // Stars land on (section, level): global level 5 is level 1 of section 1.
    EXPECT_EQ(PrefManager::getStar(1, 1), 5 % 3 + 1);
}

TEST_F(FlowTest, VersionCheck) {
    struct Case {
        const char* stored;
        bool newUser, cacheDeleted, migrated;
    };
    for (const Case& c : std::vector<Case>{{"", true, false, false},
                                           {"1.0.0", false, true, true},
                                           {"0.9.0", false, true, false},
                                           {nullptr, false, false, false}}) {
        const std::string current = AppInfo::version();
        prefs.deleteAll();
        LevelManager::reset();
        PathHelper::reset();
        if (c.stored) prefs.setString("version", c.stored);
        else prefs.setString("version", current);  // the same version again
        prefs.setInt("unlockLevel", 2);
        ASSERT_TRUE(FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), "{}"));
        LoadingController loading;
        loading.checkClientUpdate();
        std::string what = c.stored ? c.stored : "same";
        EXPECT_EQ(loading.isNewUser, c.newUser) << what;
        EXPECT_EQ(!std::filesystem::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()), c.cacheDeleted) << what;
        EXPECT_EQ(PrefManager::getUnlockLevel(0), c.migrated ? 2 : 0) << what;
        EXPECT_EQ(prefs.getString("version"), current) << what;
    }
    PathHelper::reset();
}

TEST_F(FlowTest, CompleteWithoutForcingGoesOnFromTheThirdCall) {
    LoadingController loading;
    loading.complete(false);
    loading.complete(false);
    EXPECT_EQ(loadedAfterFrame(), "");
    loading.complete(false);
    EXPECT_EQ(loadedAfterFrame(), "Home");
    loading.isNewUser = true;
    loading.complete(false);  // and every later call
    EXPECT_EQ(loadedAfterFrame(), "Section_1_1");
    test::LogCapture log;
    loading.isNewUser = false;
    loading.timeout();
    EXPECT_TRUE(log.has(LogLevel::Error, LoadingController::kTimeoutMessage));
    EXPECT_TRUE(loading.isTimeout);
    EXPECT_EQ(loadedAfterFrame(), "Home");
}

TEST(ListScrollTest, CentresTheEntryWhereTheContentAllows) {
    struct Case {
        float entryY, view, content, offset;
    };
    for (const Case& c : std::vector<Case>{
             {-100, 1000, 3000, 0},      // near the top: the content stays at the top
             {-500, 1000, 3000, 0},      // exactly centred already
             {-1200, 1000, 3000, 700},   // centred
             {-2900, 1000, 3000, 2000},  // near the bottom: lowered to content - view
             {-300, 1000, 800, -200},    // content shorter than the view: content - view
         }) {
        EXPECT_FLOAT_EQ(ListScroll::offsetFor(c.entryY, c.view, c.content), c.offset) << c.entryY << " " << c.content;
    }
}

TEST_F(FlowTest, ScrollTargets) {
    // Level list: the first unpassed level, at most the last.
    EXPECT_EQ(LevelController::scrollTarget(5, 20), 5);
    EXPECT_EQ(LevelController::scrollTarget(20, 20), 19);
    EXPECT_EQ(LevelController::scrollTarget(0, 4), 0);
    // Section list: the continue section, or the coming-soon entry after a passed last section.
    progress({4, 3, 1});
    EXPECT_EQ(SectionController::scrollTarget(2), 2);
    EXPECT_EQ(SectionController::scrollTarget(1), 1);
    PrefManager::setUnlockLevel(2, 2);
    EXPECT_EQ(SectionController::scrollTarget(2), 3);
}
