#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/EpochClock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/play/GameController.h"
#include "game/play/LevelResult.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "game/ui/results/DialogWin.h"
#include "game/ui/results/ResultAds.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {

// Stands in for the ads service: records the calls the result dialogs make and answers
// "ready" as told.
class FakeResultAds : public ResultAds {
public:
    bool ready = false;
    int readyAsked = 0;
    int banners = 0;
    int adapterInterstitials = 0;
    std::vector<std::pair<InterstitialFrom, std::string>> interstitials;

    bool isInterstitialReady() override {
        ++readyAsked;
        return ready;
    }
    bool showInterstitial(InterstitialFrom from, const std::string& condition) override {
        interstitials.emplace_back(from, condition);
        return ready;
    }
    void showAdapterInterstitial() override { ++adapterInterstitials; }
    void showBanner() override { ++banners; }
};

// Level 1 of the first section loaded from the built content, with its own dialog templates;
// the result dialogs are opened on its controller as the level play controller would.
class ResultsTest : public PlayTest {
protected:
    ResultsTest() {
        EpochClock::setNow(19000 * 86400.0 + 3600);
        RemoteConfig::resetInstance();
        RemoteConfig::Instance().onUserEnter();  // the first day of play: interval 2
        DialogWin::showTimes = 0;
        LevelResult::reset();
        ResultAds::use(&ads);
    }
    ~ResultsTest() override {
        ResultAds::use(nullptr);
        DialogWin::showTimes = 0;
        RemoteConfig::resetInstance();
        EpochClock::useSystemClock();
    }

    void SetUp() override {
        loadLevel(0);
        frames(2);
        dialogs = DialogController::instance.get();
        ASSERT_NE(dialogs, nullptr);
        // A stand-in wheel, so the lottery's opening can be seen.
        dialogs->baseDialogs[int(DialogType::lottery)] = "Dialogs/DialogBase";
    }

    template <class D>
    D* open(DialogType type, int stars) {
        GameController::starCount = stars;
        Dialog* dialog = dialogs->GetDialog(type, "");
        dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
        frames(1);
        return dynamic_cast<D*>(dialog);
    }
    // Real seconds of frames (the dialogs run on real time while the game stands still).
    void wait(float seconds) { run(seconds); }

    DialogType currentType() const {
        Dialog* d = dialogs->current.get();
        return d ? d->dialogType : DialogType::shop;
    }
    static void click(const Ref<GameObject>& element) {
        ASSERT_TRUE(element);
        Button* button = element->getComponent<Button>();
        ASSERT_NE(button, nullptr);
        button->click();
    }
    static void videoCompleted(const std::string& from) { AdsManager::Instance()->onRewardVideoComplete.invoke(from); }

    FakeResultAds ads;
    DialogController* dialogs = nullptr;
};

// Counts the bus's events for as long as it lives.
class EventCounter {
public:
    EventCounter() {
        MessageManager::instance().Subscribe(Event::STARS_UPDATE, starsHandler_);
        MessageManager::instance().Subscribe(Event::NEW_LEVEL_PASSED, passedHandler_);
    }
    ~EventCounter() {
        MessageManager::instance().Unsubscribe(Event::STARS_UPDATE, starsHandler_);
        MessageManager::instance().Unsubscribe(Event::NEW_LEVEL_PASSED, passedHandler_);
    }
    std::vector<int> starsUpdates;
    int levelsPassed = 0;

private:
    Handler<void(int)> starsHandler_ = Handler<void(int)>::callable([this](int s) { starsUpdates.push_back(s); });
    Handler<void()> passedHandler_ = Handler<void()>::callable([this] { ++levelsPassed; });
};

}  // namespace douse::test
