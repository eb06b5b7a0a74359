#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/EpochClock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/ui/Button.h"
#include "game/core/PrefManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogLottery.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {

// The home scene of the built content, whose dialog table holds every reward dialog, on a held
// epoch clock at 10:00 of day kToday. Ads load in 0.5 s unless told otherwise.
class RewardsTest : public PlayTest {
protected:
    static constexpr int kToday = 19675;
    static constexpr double kDaySeconds = 86400.0;

    RewardsTest() {
        EpochClock::setNow(kToday * kDaySeconds + 10 * 3600);
        RemoteConfig::resetInstance();
        ManStyleManager::resetInstance();
    }
    ~RewardsTest() override {
        DialogDailyReward::isShowing = false;
        DialogLottery::isShowing = false;
        RemoteConfig::resetInstance();
        ManStyleManager::resetInstance();
        EpochClock::useSystemClock();
    }

    void openHome(AdNetworkSettings ads = AdNetworkSettings{}) {
        engine->ads().setSettings(ads);
        Time::setTimeScale(1);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Home"));
        frames(2);
        dialogs = DialogController::instance.get();
        ASSERT_NE(dialogs, nullptr);
    }
    static AdNetworkSettings noVideos() {
        AdNetworkSettings s;
        s.fillRate = 0;
        return s;
    }

    template <class D>
    D* show(DialogType type, DialogShow option = DialogShow::OVER_CURRENT, const std::string& from = "") {
        Dialog* dialog = dialogs->GetDialog(type, from);
        dialogs->ShowDialog(dialog, option);
        frames(1);
        return dynamic_cast<D*>(dialog);
    }
    template <class D>
    static D* find() {
        return GameObject::findObjectOfType<D>();
    }
    DialogType currentType() const {
        Dialog* d = dialogs->current.get();
        return d ? d->dialogType : DialogType::shop;
    }
    static void click(GameObject* element) {
        ASSERT_NE(element, nullptr);
        Button* button = element->getComponent<Button>();
        ASSERT_NE(button, nullptr) << element->path();
        button->click();
    }
    static void click(const std::string& path) { click(GameObject::find(path)); }
    static void videoCompleted(const std::string& tag) { AdsManager::Instance()->onRewardVideoComplete.invoke(tag); }
    void advanceClock(double seconds) { EpochClock::advance(seconds); }
    // The back key goes down in the next frame.
    void backKey() {
        Input::beginFrame();
        Input::pressBack();
        engine->frame(kFrame);
    }
    // Frames covering this many seconds (dialogs wait in real time, whatever the time scale).
    void realSecondsPass(float seconds) { run(seconds); }

    // The save as it is on disk now: what a kill at this moment would leave (once the store's
    // thread has written what the frames handed it).
    static nlohmann::json savedEntries() {
        PreferenceStore::instance().waitForSaves();
        const std::string text = readFile(PreferenceStore::instance().filePath());
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        return doc.is_object() && doc.contains("entries") ? doc["entries"] : nlohmann::json::object();
    }
    static int savedInt(const std::string& key, int missing = 0) {
        const nlohmann::json entries = savedEntries();
        return entries.contains(key) ? entries[key]["int"].get<int>() : missing;
    }
    static std::string savedString(const std::string& key) {
        const nlohmann::json entries = savedEntries();
        return entries.contains(key) ? entries[key]["string"].get<std::string>() : "";
    }

    DialogController* dialogs = nullptr;
};

}  // namespace douse::test
