#include <gtest/gtest.h>

#include "engine/sdk/AdNetwork.h"
#include "game/services/AdsFixture.h"
#include "game/ui/ButtonVideo.h"

namespace douse::test {
namespace {

TEST_F(AdsTest, InterstitialsNeedTenPassedLevelsThenComeBehindTheAdBreak) {
    struct Case {
        int passed;
        bool shows;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}}) {
        start(c.passed);
        ASSERT_TRUE(ads->isInterstitialReady()) << c.passed;
        EXPECT_EQ(ads->showInterstitial(InterstitialFrom::levelFail, "time"), c.shows) << c.passed;
        EXPECT_EQ(adBreakOpen(), c.shows) << c.passed;
        seconds(0.95);
        EXPECT_FALSE(adUp()) << c.passed;  // the ad break lasts a second
        EXPECT_EQ(ads->lastInterstitialShowTime, 0) << c.passed;
        seconds(0.1);
        EXPECT_EQ(adUp().has_value(), c.shows) << c.passed;
        if (!c.shows) continue;
        EXPECT_EQ(ads->lastInterstitialShowTime, int32_t(EpochClock::nowSeconds()));
        EXPECT_FALSE(engine->ads().bannerVisible());  // the ad hides the banner
        EXPECT_TRUE(adBreakOpen());
        seconds(0.55);
        EXPECT_FALSE(adBreakOpen());  // closed half a second after the ad went up
    }
}

TEST_F(AdsTest, NothingIsShownOffThePhonePlatformsOrWithoutALoadedAd) {
    AppInfo::setPlatform("LinuxPlayer");
    EXPECT_FALSE(ads->showInterstitial(InterstitialFrom::levelFail, "time"));
    EXPECT_FALSE(ads->showRewardVideo("hint"));
    AppInfo::setPlatform("IPhonePlayer");
    AdNetworkSettings none = testSettings();
    none.fillRate = 0;
    start(20, none);
    EXPECT_FALSE(ads->isInterstitialReady());
    EXPECT_FALSE(ads->showInterstitial(InterstitialFrom::levelFail, "time"));
    EXPECT_FALSE(ads->showRewardVideo("hint"));
    seconds(2);
    EXPECT_FALSE(adBreakOpen());
    EXPECT_FALSE(adUp());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// The fail dialog's rule, as the result dialogs will apply it: enough result dialogs since the
// last interstitial for today's interval, then the ads service decides.
bool failDialogShowsAd(AdsManager& ads, int resultDialogs) {
    DialogWin::showTimes = resultDialogs;
    if (DialogWin::showTimes < RemoteConfig::Instance().getInterstitialLevelInterval()) return false;
    DialogWin::showTimes = 0;
    return ads.showInterstitial(InterstitialFrom::levelFail, "time");
}

// Two result dialogs between interstitials on the first day of play, one from the second on.
TEST_F(AdsTest, TheResultDialogIntervalFollowsTheDayOfPlay) {
    for (int day : {0, 1}) {
        startClock = (19000 + day) * 86400.0 + 3600;
        start(10);
        RemoteConfig::Instance().onUserEnter();  // as the loading scene does at every start
        EXPECT_FALSE(failDialogShowsAd(*ads, 0)) << day;
        EXPECT_EQ(failDialogShowsAd(*ads, 1), day == 1) << day;
        if (day == 0) EXPECT_TRUE(failDialogShowsAd(*ads, 2));
        EXPECT_TRUE(adBreakOpen()) << day;
        seconds(1.1);
        EXPECT_EQ(adUp(), AdKind::Interstitial) << day;
    }
}

// A return from the background shows an interstitial only after interstitial_pause_interval
// (60 s) away: the ad break opens 0.3 s after the return, the ad a second later.
TEST_F(AdsTest, AReturnAfterSixtySecondsAwayShowsAnInterstitial) {
    for (double away : {59.0, 60.0}) {
        start(10);
        DialogWin::showTimes = 4;
        background(away);
        seconds(0.25);
        EXPECT_FALSE(adBreakOpen()) << away;
        seconds(0.1);
        EXPECT_EQ(adBreakOpen(), away >= 60) << away;
        EXPECT_EQ(DialogWin::showTimes, away >= 60 ? 0 : 4) << away;
        seconds(1.05);
        EXPECT_EQ(adUp().has_value(), away >= 60) << away;
    }
}

// A full-screen ad sends the game to the background itself; however long it stays up, its
// own return shows no interstitial.
TEST_F(AdsTest, AnAdsOwnBackgroundStayShowsNoInterstitial) {
    ASSERT_TRUE(ads->showInterstitial(InterstitialFrom::levelFail, "time"));
    seconds(1.1);
    ASSERT_TRUE(adUp());
    EXPECT_TRUE(engine->runtime().isApplicationPaused());
    EpochClock::advance(120);
    closeAd();
    frames(2);
    EXPECT_FALSE(engine->runtime().isApplicationPaused());
    EXPECT_TRUE(ads->unPauseFromAds);
    seconds(2);
    EXPECT_FALSE(adBreakOpen());
    EXPECT_FALSE(adUp());
    seconds(1.1);
    EXPECT_FALSE(ads->unPauseFromAds);  // 3 s after the close

    ASSERT_TRUE(ads->showRewardVideo("hint"));
    frames(1);
    EpochClock::advance(120);
    closeAd();
    seconds(2);
    EXPECT_FALSE(adBreakOpen());
    EXPECT_FALSE(adUp());
}

TEST_F(AdsTest, AWatchedVideoRewardsItsTagAfterItsCloseAndAPausedGameResumes) {
    Time::setTimeScale(0.5f);
    ASSERT_TRUE(ads->showRewardVideo("hint"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ads->unPauseFromAds);
    seconds(15.1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ads->rewarded);
    closeAd();
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"close hint", "complete hint"}));
    EXPECT_FALSE(ads->rewarded);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // The next video is loaded for the next feature.
    seconds(0.6);
    EXPECT_TRUE(ads->isRewardVideoReady());
}

TEST_F(AdsTest, AVideoClosedEarlyGrantsNothing) {
    ASSERT_TRUE(ads->showRewardVideo("Win"));
    seconds(5);
    closeAd();
    seconds(0.2);
    EXPECT_EQ(events, std::vector<std::string>{"close Win"});
    EXPECT_FALSE(ads->rewarded);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// A reward the network reports after the close stays pending and goes out with the next
// video's close, under that video's tag.
TEST_F(AdsTest, ARewardReportedAfterTheCloseIsDeliveredAtTheNextClose) {
    AdNetworkSettings late = testSettings();
    late.rewardAfterClose = true;
    start(10, late);
    ASSERT_TRUE(ads->showRewardVideo("hint"));
    seconds(15.1);
    closeAd();
    seconds(0.7);
    EXPECT_EQ(events, std::vector<std::string>{"close hint"});
    EXPECT_TRUE(ads->rewarded);
    ASSERT_TRUE(ads->showRewardVideo("Shop"));
    seconds(2);
    closeAd();
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"close hint", "close Shop", "complete Shop"}));
    EXPECT_FALSE(ads->rewarded);
}

// The adapter shows the banner at start; below banner_level_show (5) passed levels the ads
// service neither shows nor hides it.
TEST_F(AdsTest, BannerRulesApplyFromFivePassedLevels) {
    struct Case {
        int passed;
        bool hides;
    };
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        start(c.passed);
        EXPECT_TRUE(engine->ads().bannerVisible()) << c.passed;
        ads->setBannerVisibility(false);
        EXPECT_EQ(engine->ads().bannerVisible(), !c.hides) << c.passed;
        AdsControl::Instance()->HideBanner();
        ads->showBanner();
        EXPECT_EQ(engine->ads().bannerVisible(), c.hides) << c.passed;
    }
    // A screen size on the block list switches the rules off too.
    AppInfo::setScreenSize(1080, 1920);
    BannerConfig::Instance().isBannerEnabled = false;
    ads->setBannerVisibility(false);
    EXPECT_TRUE(engine->ads().bannerVisible());
}

TEST_F(AdsTest, AnInterstitialClosingOverTheLotteryLeavesTheBannerAlone) {
    for (bool lottery : {false, true}) {
        start(10);
        DialogLottery::isShowing = lottery;
        AdsControl::Instance()->showInterstitial();
        AdsControl::Instance()->ShowBanner();
        closeAd();
        frames(3);
        EXPECT_EQ(engine->ads().bannerVisible(), lottery) << lottery;
    }
}

TEST_F(AdsTest, DebugAdaptersLoadTheTestUnits) {
    auto units = engine->ads().requestedUnits();
    EXPECT_EQ(units, (std::vector<std::string>{"douse/android/rewarded", "douse/android/interstitial", "douse/android/banner"}));
    AdsControl* control = AdsControl::Instance();
    control->isDeBug = true;
    control->RequestRewardedAd();
    control->MakeNewInterstial();
    control->RequestBanner();
    units = engine->ads().requestedUnits();
    EXPECT_EQ(std::vector<std::string>(units.end() - 3, units.end()),
              (std::vector<std::string>{AdNetwork::kTestRewardedUnit, AdNetwork::kTestInterstitialUnit, AdNetwork::kTestBannerUnit}));
}

TEST_F(AdsTest, AVideoButtonPlaysOrSaysWhyNot) {
    GameObject* object = GameObject::createIn(engine->scenes().activeScene(), "videoButton");
    auto* button = object->addComponent<ButtonVideo>();
    button->VideoFrom = "CollectStar";
    DialogController* dialogs = DialogController::instance.get();
    ASSERT_NE(dialogs, nullptr);

    button->OnClick();
    EXPECT_EQ(adUp(), AdKind::Rewarded);
    EXPECT_EQ(ads->videoFrom, "CollectStar");
    AdNetworkSettings none = testSettings();
    none.fillRate = 0;
    engine->ads().setSettings(none);
    closeAd();
    seconds(1);  // the next video never fills
    for (auto [net, dialog] : {std::pair{NetworkReachability::ReachableViaLocalAreaNetwork, DialogType::videoLoading},
                               std::pair{NetworkReachability::NotReachable, DialogType::noInternet}}) {
        AppInfo::setNetworkReachability(net);
        ASSERT_FALSE(ads->isRewardVideoReady());
        button->OnClick();
        EXPECT_TRUE(dialogs->isTopDialog(dialog)) << dialogTypeName(dialog);
        dialogs->CloseCurrentDialog();
        seconds(1);
    }
}

}  // namespace
}  // namespace douse::test
