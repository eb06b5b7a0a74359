#include <gtest/gtest.h>

#include "engine/platform/EpochClock.h"
#include "game/core/PrefManager.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "game/services/RemoteConfig.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class GameControllerTest : public PlayTest {
protected:
    GameControllerTest() {
        EpochClock::setNow(19000 * 86400.0 + 3600);
        RemoteConfig::resetInstance();
    }
    ~GameControllerTest() override {
        RemoteConfig::resetInstance();
        ManStyleManager::resetInstance();
        EpochClock::useSystemClock();
    }
    GameController* controller() { return findObject<GameController>(); }
    static const char* currentDialog() {
        DialogController* dialogs = DialogController::instance.get();
        Dialog* d = dialogs ? dialogs->current.get() : nullptr;
        return d ? dialogTypeName(d->dialogType) : "none";
    }
    // Level 1 completed with the clock at t seconds of burnt fuse: which dialog follows.
    const char* completeAt(float t) {
        loadLevel(0);
        frames(2);
        controller()->updateTime(t);
        controller()->onLevelComplete();
        run(1.9f);
        if (std::string(currentDialog()) != "none") return "too early";
        run(0.2f);
        return currentDialog();
    }
};

TEST_F(GameControllerTest, CollectStarOfferTwiceADayForLessThanThreeStars) {
    RemoteConfig::Instance().collectStarShowCount = 2;
    EXPECT_STREQ(completeAt(1), "win");  // three stars: always the win dialog
    EXPECT_STREQ(completeAt(8), "collectStar");
    EXPECT_STREQ(completeAt(8), "collectStar");
    EXPECT_STREQ(completeAt(8), "win");
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 2);
    EpochClock::advance(86400);
    EXPECT_STREQ(completeAt(12), "collectStar");
}

TEST_F(GameControllerTest, SkipDousesTheManWithThreeStarsAndLogsSkipThenSuccess) {
    loadLevel(2);
    frames(2);
    Time::setTimeScale(0);
    controller()->updateTime(14);
    controller()->onSkip();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(findObject<Man>()->state(), Man::State::Doused);
    EXPECT_EQ(GameController::starCount, 3);
    run(0.35f);
    EXPECT_STREQ(currentDialog(), "win");
    auto logged = statuses();
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[logged.size() - 2], "level_0_2:skip");
    EXPECT_EQ(logged.back(), "level_0_2:success");
}

// The stored count is 0 or 1 between restarts; a damaged one reads as 1, so this restart is
// the second (an interstitial) and the count starts again.
TEST_F(GameControllerTest, ADamagedRestartCountStartsAgainAtTheNextRestart) {
    loadLevel(0);
    frames(2);
    PreferenceStore::instance().setInt("onResetCount", INT32_MAX);
    controller()->onReset();
    EXPECT_EQ(PreferenceStore::instance().getInt("onResetCount"), 0);
}

TEST_F(GameControllerTest, MenuOpensThePauseDialogAndStopsTime) {
    loadLevel(0);
    frames(2);
    controller()->onMenu();
    frames(2);
    EXPECT_STREQ(currentDialog(), "pause");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameControllerTest, TheBackKeyPausesALevelAndTheNextPressResumesIt) {
    loadLevel(0);
    frames(2);
    auto back = [this] {
        Input::beginFrame();
        Input::pressBack();
        engine->frame(kFrame);
        frames(30);  // the dialog's show or hide animation, in real time
    };
    back();
    EXPECT_STREQ(currentDialog(), "pause");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    back();
    EXPECT_STREQ(currentDialog(), "none") << "one press closes the dialog and does not open it again";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    back();
    EXPECT_STREQ(currentDialog(), "pause");
}

TEST_F(GameControllerTest, NoHintInTheVeryFirstLevel) {
    loadLevel(0);
    frames(2);
    size_t before = statuses().size();
    controller()->onHint();
    EXPECT_EQ(statuses().size(), before);
    EXPECT_FALSE(PrefManager::isHintUsed());
    EXPECT_FALSE(HintHelpter::reloadFromHintClick);
}

// Level 2's recording: the top plank at 0.8 s, the crate at 1.6 s, the low plank at 2.4 s.
TEST_F(GameControllerTest, HintReloadsTheLevelAndAcceptsOnlyTheMarkedTap) {
    loadLevel(1);
    frames(2);
    controller()->onHint();
    EXPECT_TRUE(PrefManager::isHintUsed());
    EXPECT_EQ(statuses().back(), "level_0_1:play");
    GameController* old = controller();
    for (int i = 0; i < 300 && controller() == old; ++i) frame();
    ASSERT_NE(controller(), old);
    auto* hint = findObject<HintHelpter>();
    ASSERT_TRUE(hint->isInHint);
    EXPECT_FALSE(HintHelpter::reloadFromHintClick);
    // The first hint of a player explains itself first; the level waits behind the dialog.
    frames(2);
    ASSERT_STREQ(currentDialog(), "hintDes");
    EXPECT_TRUE(PrefManager::isHintDesShowed());
    DialogController::instance->CloseCurrentDialog();
    for (int i = 0; i < 120 && DialogController::instance->IsDialogShowing(); ++i) frame();
    ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f);

    tap("sprites/crate");  // between steps every tap is refused
    EXPECT_NE(find("sprites/crate"), nullptr);
    for (int i = 0; i < 120 && Time::timeScale() != 0; ++i) frame();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);  // the first step is shown: the game stands
    GameObject* hand = find("GameController/hintHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(Vec2::distance(hand->transform().position(), find("sprites/plankTop")->transform().position()), 0, 1e-4f);
    tap("sprites/crate");
    EXPECT_NE(find("sprites/crate"), nullptr);  // not the marked one
    EXPECT_EQ(findObject<Man>()->state(), Man::State::Waiting);
    tap("sprites/plankTop");
    EXPECT_EQ(find("sprites/plankTop"), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(findObject<Man>()->state(), Man::State::Burning);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(GameControllerTest, PromotedSkinIsOfferedOncePerListedLevelInListOrder) {
    PrefManager::setManPromoteBeginTime();
    ASSERT_TRUE(ManStyleManager::isHaveManPromote());
    RemoteConfig::Instance().promote_man_level = {1, 3};
    loadLevel(1);  // global level 1, first entry
    frames(2);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 1);
    loadLevel(1);  // replayed: the entry is used up
    frames(2);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 1);
    loadLevel(3);
    frames(2);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 2);
}

}  // namespace
}  // namespace douse::test
