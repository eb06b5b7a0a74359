#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiScreen.h"
#include "game/app/GameRegistration.h"
#include "game/core/PrefManager.h"
#include "game/services/AdsControl.h"
#include "game/services/AdsManager.h"
#include "game/services/BannerConfig.h"
#include "game/services/PathHelper.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogLottery.h"
#include "game/ui/results/DialogWin.h"
#include "tests/support/TestSupport.h"

namespace douse::test {

// The real engine over the built content in the home scene, which holds the ads adapter and a
// dialog controller with the ad-break template. Ads load in 0.5 s, an interstitial can be
// closed after 3 s, a rewarded video rewards after 15 s. The epoch clock is held and moves
// with the frames; frames are 1/60 s.
class AdsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { start(10); }
    void TearDown() override {
        engine.reset();
        Input::reset();
        Time::setTimeScale(1.0f);
        DialogWin::showTimes = 0;
        DialogLottery::isShowing = false;
        DialogDailyReward::isShowing = false;
        RemoteConfig::resetInstance();
        BannerConfig::resetInstance();
        PathHelper::reset();
        EpochClock::useSystemClock();
        AppInfo::reset();
    }

    // A fresh run with this many passed levels.
    void start(int passedLevels, AdNetworkSettings settings = testSettings()) {
        engine.reset();
        UiScreen::set(1080, 1920);
        Input::reset();
        AppInfo::setDataDirectory(data.path());
        PathHelper::reset();
        RemoteConfig::resetInstance();
        BannerConfig::resetInstance();
        EpochClock::setNow(startClock);
        registerGameComponents();
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, nullptr});
        engine->ads().setSettings(settings);
        PrefManager::setLevelPassed(passedLevels);
        PrefManager::setDailyRewardClaimCount(DialogDailyReward::kStepCount);  // no daily reward over Home
        ASSERT_TRUE(engine->scenes().loadSceneNow("Home"));
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        ASSERT_NE(AdsControl::Instance(), nullptr);
        ads->onRewardVideoComplete.add(Handler<void(std::string)>::callable([this](std::string tag) {
            events.push_back("complete " + tag);
        }));
        ads->onRewardVideoClose.add(Handler<void(std::string)>::callable([this](std::string tag) {
            events.push_back("close " + tag);
        }));
        seconds(0.6);  // everything loaded
    }
    static AdNetworkSettings testSettings() {
        AdNetworkSettings s;
        s.loadLatencySeconds = 0.5;
        s.interstitialCloseDelaySeconds = 3;
        s.rewardedDurationSeconds = 15;
        return s;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine->frame(kFrame);
            EpochClock::advance(kFrame);
        }
    }
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    // A stay in the background of this many seconds of the epoch clock, as the driver does it.
    void background(double s) {
        engine->runtime().setApplicationPaused(true);
        EpochClock::advance(s);
        engine->runtime().setApplicationPaused(false);
    }
    bool adBreakOpen() const {
        DialogController* dialogs = DialogController::instance.get();
        return dialogs && dialogs->isTopDialog(DialogType::adBreaker);
    }
    std::optional<AdKind> adUp() { return engine->ads().fullScreenShowing(); }
    // Closes the full-screen ad once it can be closed.
    void closeAd() {
        while (adUp() && !engine->ads().canClose()) frames(1);
        ASSERT_TRUE(engine->ads().close());
    }

    double startClock = 19000 * 86400.0 + 3600;  // epoch seconds at start()
    TempDir data{"ads"};
    std::unique_ptr<Engine> engine;
    AdsManager* ads = nullptr;
    std::vector<std::string> events;
};

}  // namespace douse::test
