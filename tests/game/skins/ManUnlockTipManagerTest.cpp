#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    // The dialog as a skin bought with coins opens it: no progress toward another skin to show.
    void showBoughtSkin(const std::string& id) {
        DialogManUnlock::unlockManID = id;
        DialogController::instance->ShowDialog(DialogType::manUnlock, DialogShow::OVER_CURRENT, "");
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

// The progress panel's slot stays only while a panel fills it: without one (the last skin of its
// kind, a skin bought or won) the buttons come up under the man and the panel shrinks by the
// slot, centred as before, the man at the same distance from its top and the buttons from its
// bottom.
TEST_F(ManUnlockTipTest, WithoutAProgressPanelItsSlotClosesUp) {
    struct Layout {
        float manToButton, panelHeight, panelY, topToMan, laterToBottom, slot;
    };
    auto y = [](const Ref<GameObject>& obj) { return obj->getComponent<RectTransform>()->anchoredPosition().y; };
    auto layout = [&](DialogManUnlock* d) {
        RectTransform* panel = d->man->transform().parent()->gameObject().getComponent<RectTransform>();
        const float h = panel->rect().height;
        return Layout{y(d->man) - y(d->useNowBtn), h, panel->anchoredPosition().y, h / 2 - y(d->man),
                      y(d->latterBtn) + h / 2, d->levelDesc->getComponent<RectTransform>()->rect().height};
    };
    PrefManager::setLevelPassed(5);
    MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    nextLevelStart();
    ASSERT_NE(unlockDialog(), nullptr);
    run(3.5f);
    ASSERT_TRUE(unlockDialog()->levelDesc->activeSelf());
    const Layout progress = layout(unlockDialog());
    ASSERT_GT(progress.slot, 0.0f);

    own({"3", "10"});
    PrefManager::setLevelPassed(100);
    MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    nextLevelStart();
    ASSERT_NE(unlockDialog(), nullptr);
    ASSERT_EQ(DialogManUnlock::unlockManID, "9");
    const Layout lastOfItsKind = layout(unlockDialog());
    unlockDialog()->Close();
    run(1.0f);

    showBoughtSkin("19");
    ASSERT_NE(unlockDialog(), nullptr);
    const Layout bought = layout(unlockDialog());

    for (const Layout& none : {lastOfItsKind, bought}) {
        EXPECT_FLOAT_EQ(none.manToButton, progress.manToButton - progress.slot);
        EXPECT_FLOAT_EQ(none.panelHeight, progress.panelHeight - progress.slot);
        EXPECT_FLOAT_EQ(none.panelY, progress.panelY);
        EXPECT_FLOAT_EQ(none.topToMan, progress.topToMan);
        EXPECT_FLOAT_EQ(none.laterToBottom, progress.laterToBottom);
    }
}

// The sparkles around the man never reach the title bar, with the progress panel (the man at his
// highest) and without it. Measured in output pixels, each sparkle's top edge against the bottom
// of the title's rect.
TEST_F(ManUnlockTipTest, TheMansSparklesStayBelowTheTitle) {
    auto check = [&](const std::string& what) {
        GameObject* title = GameObject::find("manUnlock/panel/title");
        GameObject* emitter = GameObject::find("manUnlock/panel/man/sparkles");
        ASSERT_NE(title, nullptr) << what;
        ASSERT_NE(emitter, nullptr) << what;
        auto* sparkles = emitter->getComponent<ParticleSystem>();
        ASSERT_NE(sparkles, nullptr) << what;
        const float aspect = sparkles->texture && sparkles->texture->width > 0
                                 ? float(sparkles->texture->height) / float(sparkles->texture->width)
                                 : 1.0f;
        int seen = 0;
        float highest = 1e9f;
        for (int frame = 0; frame < 600; ++frame) {
            frames(1);
            RectTransform* titleRect = title->getComponent<RectTransform>();
            const float titleBottom = titleRect->pixelMatrix().apply(titleRect->rect().min()).y;
            const UiMatrix m = emitter->getComponent<RectTransform>()->pixelMatrix();
            const float scale = std::sqrt(std::fabs(m.determinant()));
            for (const auto& p : sparkles->particles()) {
                const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                const float size = p.size * (sparkles->lifetimeStartSize +
                                             (sparkles->lifetimeEndSize - sparkles->lifetimeStartSize) * t);
                const float top = m.apply(p.position).y - size * scale * 0.5f * aspect;  // y grows downwards
                highest = std::min(highest, top - titleBottom);
                ++seen;
            }
        }
        EXPECT_GT(seen, 0) << what;
        EXPECT_GE(highest, 0.0f) << what << ": a sparkle reaches " << -highest << " px into the title";
    };
    PrefManager::setLevelPassed(5);
    MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    nextLevelStart();
    ASSERT_NE(unlockDialog(), nullptr);
    check("with the progress panel");
    unlockDialog()->Close();
    run(1.0f);
    showBoughtSkin("19");
    ASSERT_NE(unlockDialog(), nullptr);
    check("without it");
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
