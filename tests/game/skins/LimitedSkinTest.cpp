/*
 * Checks the timed offer of a promoted skin, from the dialog on screen down to the text of its
 * clock. Two tests load a level, give it two frames to open the offer, then read the show count,
 * the count-down and what a completed reward video leaves behind; the last calls the text
 * formatter alone. Clock, remote config and skin manager are shared by the whole process, so the
 * fixture sets them up before each test and resets them after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/EpochClock.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/skins/DialogLimitedSkin.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/skins/PromoteTimeLeft.h"
#include "game/ui/DialogController.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

// A new player whose promotion started an hour ago, at a level that offers the promoted skin.
class LimitedSkinTest : public PlayTest {
protected:
    static constexpr double kStart = 1700000000;

    LimitedSkinTest() {
        ManStyleManager::resetInstance();
        RemoteConfig::resetInstance();
        // The begin time is taken from the clock, so the clock stands at the start while it is
        // stored and moves on only afterwards. One of the 72 hours is then gone, leaving 255600 s,
        // the "71:00:00" the dialog first shows.
        EpochClock::setNow(kStart);
        PrefManager::setManPromoteBeginTime();
        EpochClock::setNow(kStart + 3600);
        RemoteConfig::Instance().promote_man_level = {1};
    }
    ~LimitedSkinTest() override {
        RemoteConfig::resetInstance();
        ManStyleManager::resetInstance();
        EpochClock::useSystemClock();
    }
    static Dialog* current() {
        DialogController* dialogs = DialogController::instance.get();
        return dialogs ? dialogs->current.get() : nullptr;
    }
    static std::string promoted() { return ManStyleManager::instance().getPromoteMan()->manID; }
};

TEST_F(LimitedSkinTest, TheOfferCountsAsShownOnlyWhenItIsOnScreen) {
    loadLevel(1);
    DialogController::instance->baseDialogs[int(DialogType::limitedSkin)] = "";  // a scene that cannot show it
    frames(2);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 0);
    // Loading again brings back the scene's own dialog list, so the offer that went uncounted
    // above can now open and count once.
    loadLevel(1);
    frames(2);
    ASSERT_NE(dynamic_cast<DialogLimitedSkin*>(current()), nullptr);
    EXPECT_EQ(current()->from, "Auto");
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 1);
    auto* offer = static_cast<DialogLimitedSkin*>(current());
    EXPECT_EQ(offer->timeLeft->text, "71:00:00");
    run(2.0f);  // real seconds: the count-down runs while the game is paused
    EXPECT_EQ(offer->timeLeft->text, "70:59:58");
}

TEST_F(LimitedSkinTest, ItsVideoOwnsThePromotedSkinEndsTheOfferAndAnnouncesIt) {
    loadLevel(1);
    frames(2);
    ASSERT_NE(dynamic_cast<DialogLimitedSkin*>(current()), nullptr);
    int coinUnlocks = 0;
    auto counter = Handler<void()>::callable([&] { ++coinUnlocks; });
    MessageManager::instance().Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, counter);
    AdsManager::Instance()->onRewardVideoComplete.invoke("Win");  // another feature's video
    EXPECT_NE(dynamic_cast<DialogLimitedSkin*>(current()), nullptr);
    EXPECT_FALSE(ManStyleManager::isOwned(promoted()));
    AdsManager::Instance()->onRewardVideoComplete.invoke("Promote_dialog");
    // The handler refers to the local coinUnlocks, so it has to be taken off before the test
    // returns.
    MessageManager::instance().Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, counter);
    EXPECT_TRUE(ManStyleManager::isOwned(promoted()));
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    // Owning the skin is what ends the promotion here: 71 of its 72 hours are still left.
    EXPECT_FALSE(ManStyleManager::isHaveManPromote());
    EXPECT_EQ(coinUnlocks, 1);  // the win dialog's promote button gives way to the skins button
    ASSERT_NE(dynamic_cast<DialogManUnlock*>(current()), nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, promoted());
    EXPECT_EQ(static_cast<DialogManUnlock*>(current())->unlockFrom, DialogManUnlock::FROM_OTHER);
}

TEST_F(LimitedSkinTest, TimeLeftTextPadsEachPart) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Hours are not carried over into days, 3725 s splits into 3600 + 120 + 5, and a negative rest
    // reads as zero.
    for (const Case& c : {Case{259200, "72:00:00"}, Case{3725, "01:02:05"}, Case{36000, "10:00:00"}, Case{59, "00:00:59"},
                          Case{0, "00:00:00"}, Case{-5, "00:00:00"}})
        EXPECT_EQ(promoteTimeLeftText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace douse::test
