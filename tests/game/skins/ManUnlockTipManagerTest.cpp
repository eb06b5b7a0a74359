#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/services/AdsManager.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/skins/ManUnlockTipManager.h"
#include "game/ui/DialogController.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

// A level of the first section with the run-long tip manager on the persistent object; the
// first level start has used up the skip the manager starts with.
class ManUnlockTipTest : public PlayTest {
protected:
    ManUnlockTipTest() { ManStyleManager::resetInstance(); }
    ~ManUnlockTipTest() override { ManStyleManager::resetInstance(); }
    void SetUp() override {
        loadLevel(1);
        frames(2);
        ASSERT_NE(tips(), nullptr);
        ASSERT_FALSE(tips()->videoFromHint);
    }
    static ManUnlockTipManager* tips() { return ManUnlockTipManager::instance.get(); }
    static void own(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) PrefManager::unlockMan(id);
    }
    static std::string nextOf(size_t tip) {
        const auto& next = tips()->unlockedManNext.at(tip);
        return next ? next->manID : "none";
    }
    static DialogManUnlock* unlockDialog() {
        DialogController* dialogs = DialogController::instance.get();
        return dialogs ? dynamic_cast<DialogManUnlock*>(dialogs->current.get()) : nullptr;
    }
    void watch(int videos, const std::string& tag = "Win") {
        for (int i = 0; i < videos; ++i) AdsManager::Instance()->onRewardVideoComplete.invoke(tag);
    }
    // The next level start, as the level screen would load it.
    void nextLevelStart() {
        loadLevel(1);
        frames(2);
    }
};

TEST_F(ManUnlockTipTest, PassedLevelsUnlockTheLevelSkinsOneAtATime) {
    struct Case {
        int passed;
        std::vector<std::string> owned;
        std::string unlocks;  // "" for none
        std::string next;
    };
    const std::vector<Case> cases = {
        {4, {}, "", ""},          {5, {}, "4", "3"},       {6, {"4"}, "", ""},
        {35, {"4"}, "3", "10"},   {49, {"4", "3"}, "", ""}, {50, {"4", "3"}, "10", "9"},
        {100, {"4", "3", "10"}, "9", "none"},
        {100, {}, "4", "3"},  // far past every threshold: still one skin per newly passed level
        {120, {"4", "3", "10", "9"}, "", ""},
    };
    for (const Case& c : cases) {
        PreferenceStore::instance().deleteKey("unlockedMans");
        tips()->unlockedManShow.clear();
        tips()->unlockedManType.clear();
        tips()->unlockedManNext.clear();
        own(c.owned);
        PrefManager::setLevelPassed(c.passed);
        MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
        const std::string label = std::to_string(c.passed) + " passed";
        if (c.unlocks.empty()) {
            EXPECT_TRUE(tips()->unlockedManShow.empty()) << label;
            continue;
        }
        ASSERT_EQ(tips()->unlockedManShow, std::vector<std::string>{c.unlocks}) << label;
        EXPECT_EQ(tips()->unlockedManType[0], DialogManUnlock::FROM_LEVEL) << label;
        EXPECT_EQ(nextOf(0), c.next) << label;
        EXPECT_TRUE(ManStyleManager::isOwned(c.unlocks)) << label;
    }
}

TEST_F(ManUnlockTipTest, EveryCompletedVideoCountsAndTheTenthUnlocksThirtyEight) {
    watch(9, "Fail");
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 9);
    EXPECT_TRUE(tips()->unlockedManShow.empty());
    watch(1, "DailyReward");
    ASSERT_EQ(tips()->unlockedManShow, std::vector<std::string>{"38"});
    EXPECT_EQ(tips()->unlockedManType[0], DialogManUnlock::FROM_VIDEO);
    EXPECT_EQ(nextOf(0), "6");
    watch(9);  // the eleventh to the nineteenth unlock nothing
    EXPECT_EQ(tips()->unlockedManShow.size(), 1u);
    watch(1);
    EXPECT_EQ(tips()->unlockedManShow.back(), "6");
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 20);
    EXPECT_FALSE(tips()->videoFromHint);  // none of them was a hint video
}

TEST_F(ManUnlockTipTest, ATipEarnedByAHintVideoWaitsOneLevelStart) {
    watch(9);
    watch(1, "hint");  // the tenth, for a hint: the level then reloads to play it
    EXPECT_TRUE(tips()->videoFromHint);
    nextLevelStart();
    EXPECT_EQ(unlockDialog(), nullptr);
    EXPECT_EQ(tips()->unlockedManShow.size(), 1u);
    nextLevelStart();
    ASSERT_NE(unlockDialog(), nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, "38");
    EXPECT_TRUE(tips()->unlockedManShow.empty());
    // A hint video that unlocks nothing leaves the next tip alone.
    watch(1, "hint");
    EXPECT_FALSE(tips()->videoFromHint);
}

TEST_F(ManUnlockTipTest, PendingTipsFollowEachOtherATenthOfASecondApart) {
    PrefManager::setLevelPassed(5);
    MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    watch(10);
    nextLevelStart();
    DialogManUnlock* first = unlockDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, "4");
    first->Close();
    frames(4);  // 0.07 s
    EXPECT_EQ(unlockDialog(), nullptr);
    frames(4);
    ASSERT_NE(unlockDialog(), nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, "38");
    EXPECT_EQ(unlockDialog()->unlockFrom, DialogManUnlock::FROM_VIDEO);
}

TEST_F(ManUnlockTipTest, TheUnlockDialogShowsTheWayToTheNextLevelSkin) {
    PrefManager::setLevelPassed(5);
    MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    nextLevelStart();
    DialogManUnlock* dialog = unlockDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);  // the game stands still; the dialog runs in real time
    EXPECT_FALSE(dialog->useNowBtn->activeSelf());
    EXPECT_FALSE(dialog->levelDesc->activeSelf());
    run(1.4f);
    EXPECT_FALSE(dialog->levelDesc->activeSelf());
    run(1.6f);  // 1.5 s, the pop-in, 0.3 s, the bar over 5/35 s and half a second more
    EXPECT_TRUE(dialog->levelDesc->activeSelf());
    EXPECT_FALSE(dialog->videoDesc->activeSelf());
    EXPECT_EQ(dialog->levelProgressTxt->text, "5/35");
    EXPECT_NEAR(dialog->levelProgressImg->fillAmount, 5.0f / 35.0f, 1e-4f);
    EXPECT_EQ(dialog->levelDescTxt->text, "Pass 35 levels to unlock");
    run(0.3f);
    EXPECT_TRUE(dialog->useNowBtn->activeSelf());
    EXPECT_TRUE(dialog->latterBtn->activeSelf());
    dialog->onUseNow();
    EXPECT_EQ(PrefManager::getManStyle(), "4");
    EXPECT_EQ(ManStyleManager::instance().manID, "4");
}

TEST_F(ManUnlockTipTest, TheLastSkinOfItsKindShowsNoProgress) {
    own({"4", "3", "10"});
    PrefManager::setLevelPassed(100);
    MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    nextLevelStart();
    DialogManUnlock* dialog = unlockDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, "9");
    run(3.5f);
    EXPECT_FALSE(dialog->levelDesc->activeSelf());
    EXPECT_FALSE(dialog->videoDesc->activeSelf());
    EXPECT_TRUE(dialog->useNowBtn->activeSelf());
}

TEST_F(ManUnlockTipTest, ASceneThatCannotShowTheDialogKeepsTheTip) {
    PrefManager::setLevelPassed(5);
    MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    DialogController::instance->baseDialogs[int(DialogType::manUnlock)] = "";
    EXPECT_FALSE(tips()->showManUnlockTip());
    EXPECT_EQ(tips()->unlockedManShow.size(), 1u);
    nextLevelStart();
    EXPECT_NE(unlockDialog(), nullptr);
}

}  // namespace
}  // namespace douse::test
