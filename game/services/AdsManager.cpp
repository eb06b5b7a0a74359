/*
 * Decides when ads may appear and what the game does around them, leaving the showing itself to
 * AdsControl. Requests pass the platform, level and readiness checks before music, banner and time
 * scale are adjusted. The adapter's events come back through handlers attached in control(), and
 * most reactions go through dispatch, which undoes those adjustments and raises the manager's own
 * events. The flag unPauseFromAds spans an ad's showing and closing so that returning from it is
 * not mistaken for the player coming back to the app.
 */
#include "game/services/AdsManager.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/time/Time.h"
#include "engine/time/Timer.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/core/Util.h"
#include "game/services/AdsControl.h"
#include "game/services/BannerConfig.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogLottery.h"
#include "game/ui/results/DialogWin.h"

namespace douse {

AdsManager* AdsManager::instance_ = nullptr;

AdsManager* AdsManager::Instance() {
    if (instance_ && !instance_->isDestroying()) return instance_;
    if (!SceneManager::hasInstance()) {
        Log::error("AdsManager needs a running engine (no scene manager)");
        return nullptr;
    }
    // The object goes into the persistent scene so that scene changes leave it alone; awake then
    // records it in instance_ for later calls.
    GameObject* object = GameObject::createIn(SceneManager::instance().persistentScene(), kObjectName);
    return object->addComponent<AdsManager>();
}

AdsManager* AdsManager::existingInstance() { return instance_ && !instance_->isDestroying() ? instance_ : nullptr; }

void AdsManager::awake() {
    instance_ = this;
    control();
}

void AdsManager::onDestroy() {
    // Removes exactly the four handlers that control() added; any left behind would call into a
    // destroyed manager.
    if (AdsControl* c = adsController.get()) {
        c->onInterstitialClosed.remove(Handler<void()>(this, &AdsManager::onAdsInterstitialClosed));
        c->onRewardVideoLoaded.remove(Handler<void()>(this, &AdsManager::onAdsRewardVideoLoaded));
        c->onRewardVideoClose.remove(Handler<void()>(this, &AdsManager::onAdsRewardVideoClose));
        c->onRewardVideoComplete.remove(Handler<void()>(this, &AdsManager::onAdsRewardVideoComplete));
    }
    if (instance_ == this) instance_ = nullptr;
}

AdsControl* AdsManager::control() {
    // Handlers are added only when a new adapter is picked up, so repeated calls don't subscribe
    // twice. If there was no adapter yet, or the earlier one has gone, the next call looks again.
    if (AdsControl* c = adsController.get()) return c;
    AdsControl* c = AdsControl::Instance();
    if (!c) return nullptr;
    adsController = Ref<AdsControl>(c);
    c->onInterstitialClosed.add(Handler<void()>(this, &AdsManager::onAdsInterstitialClosed));
    c->onRewardVideoLoaded.add(Handler<void()>(this, &AdsManager::onAdsRewardVideoLoaded));
    c->onRewardVideoClose.add(Handler<void()>(this, &AdsManager::onAdsRewardVideoClose));
    c->onRewardVideoComplete.add(Handler<void()>(this, &AdsManager::onAdsRewardVideoComplete));
    return c;
}

bool AdsManager::isAdPlatform() {
    const std::string platform = AppInfo::platform();
    return platform == "Android" || platform == "IPhonePlayer";
}

bool AdsManager::isInterstitialReady() {
    AdsControl* c = control();
    return c && c->isInterstitialReady();
}

bool AdsManager::isRewardVideoReady() {
    AdsControl* c = control();
    return c && c->GetRewardAvailable();
}

// Returning true means the ad break has begun, not that an ad was shown: the ad itself follows
// after kAdBreakSeconds.
bool AdsManager::showInterstitial(InterstitialFrom, const std::string&) {
    if (!isAdPlatform()) return false;
    if (PrefManager::getLevelPassed() < RemoteConfig::Instance().interstitial_level_show || !isInterstitialReady())
        return false;
    // Held as a Ref because the dialog may be gone by the time the delayed steps run. Without a
    // dialog the ad still goes ahead.
    Ref<Dialog> adBreak;
    if (DialogController* dialogs = DialogController::instance.get()) {
        if (Dialog* dialog = dialogs->GetDialog(DialogType::adBreaker, "")) {
            dialogs->ShowDialog(dialog, DialogShow::OVER_CURRENT);
            adBreak = Ref<Dialog>(dialog);
        }
    }
    // Both delays use real time, so a game paused with a time scale of 0 doesn't stall them.
    Timer::delay(
        kAdBreakSeconds,
        [this, adBreak] {
            lastInterstitialShowTime = Util::GetCurrentTime();
            if (SoundManager* sound = SoundManager::Instance()) sound->bgPause();
            if (AdsControl* c = control()) {
                c->showInterstitial();
                c->HideBanner();
            }
            // Counted from the moment the ad is requested, and skipped if the dialog has already
            // been closed.
            Timer::delay(
                kAdBreakCloseSeconds,
                [adBreak] {
                    if (Dialog* dialog = adBreak.get(); dialog && !dialog->isClosed()) dialog->Close();
                },
                this, TimeMode::Real);
        },
        this, TimeMode::Real);
    return true;
}

bool AdsManager::showRewardVideo(const std::string& from) {
    if (!isAdPlatform() || !isRewardVideoReady()) return false;
    if (SoundManager* sound = SoundManager::Instance()) sound->bgPause();
    videoFrom = from;
    // Not null here: the readiness check above has just obtained the same adapter.
    AdsControl* c = control();
    c->ShowRewardVideo();
    c->HideBanner();
    unPauseFromAds = true;
    // The old scale must be saved before it is set to 0, because the close handler restores it: a
    // game running at 0.5 goes back to 0.5.
    TimeScalePre = Time::timeScale();
    Time::setTimeScale(0.0f);
    return true;
}

bool AdsManager::bannerRulesAllow() {
    if (!isAdPlatform()) return false;
    if (!BannerConfig::Instance().isBannerEnabled) return false;
    return PrefManager::getLevelPassed() >= RemoteConfig::Instance().banner_level_show;
}

void AdsManager::showBanner() { setBannerVisibility(true); }

void AdsManager::setBannerVisibility(bool visible) {
    // The rules gate hiding as well as showing: where they forbid banners, neither call reaches
    // the adapter.
    if (!bannerRulesAllow()) return;
    AdsControl* c = control();
    if (!c) return;
    if (visible) c->ShowBanner();
    else c->HideBanner();
}

// Keeps the flag up a little longer after an ad closes, as the app's resume may arrive later than
// the close event. Real time is needed because a rewarded video stops the game clock.
void AdsManager::holdUnpause() {
    Timer::delay(kUnpauseHoldSeconds, [this] { unPauseFromAds = false; }, this, TimeMode::Real);
}

// Game reactions to an ad run a frame later through the dispatcher, as they would coming from
// a phone's ads library; without one (bare tests) they run at once.
void AdsManager::dispatch(std::function<void()> action) {
    // The actions capture a plain this, so the Ref check drops them if the manager is destroyed
    // while they wait.
    Ref<AdsManager> self(this);
    auto guarded = [self, action = std::move(action)] {
        if (self.get()) action();
    };
    if (MainThreadDispatcher* d = MainThreadDispatcher::instance()) d->post(std::move(guarded));
    else guarded();
}

void AdsManager::hideBannerUnlessRewardDialogs() {
    if (!DialogLottery::isShowing && !DialogDailyReward::isShowing) setBannerVisibility(false);
}

void AdsManager::onAdsInterstitialClosed() {
    unPauseFromAds = true;
    holdUnpause();
    dispatch([this] {
        onInterstitialClose.invoke();
        if (SoundManager* sound = SoundManager::Instance()) sound->bgResume();
        hideBannerUnlessRewardDialogs();
    });
}

void AdsManager::onAdsRewardVideoComplete() {
    unPauseFromAds = true;
    // Only notes the reward; the game hears of it when the video closes, so this event has to come
    // before the close.
    rewarded = true;
}

void AdsManager::onAdsRewardVideoClose() {
    holdUnpause();
    // Copied so that a video started before the action runs can't change the tag being reported.
    const std::string tag = videoFrom;
    dispatch([this, tag] {
        onRewardVideoClose.invoke(tag);
        if (SoundManager* sound = SoundManager::Instance()) sound->bgResume();
        Time::setTimeScale(TimeScalePre);
        hideBannerUnlessRewardDialogs();
    });
    // A video closed early stops here without a reward. Clearing the flag keeps one reward from
    // being paid again at the next close, and the reward event is posted after the close event.
    if (!rewarded) return;
    rewarded = false;
    if (!onRewardVideoComplete.empty()) dispatch([this, tag] { onRewardVideoComplete.invoke(tag); });
}

void AdsManager::onAdsRewardVideoLoaded() {
    if (!onRewardVideoLoaded.empty()) dispatch([this] { onRewardVideoLoaded.invoke(); });
}

void AdsManager::onApplicationPause(bool paused) {
    if (paused) {
        pauseStartTime = Util::GetCurrentTimeInDouble();
        return;
    }
    const double away = Util::GetCurrentTimeInDouble() - pauseStartTime;
    // With an interval of 30, an absence of 29 shows nothing and one of 30 goes on, provided no ad
    // caused the pause and an interstitial is loaded.
    if (unPauseFromAds || away < RemoteConfig::Instance().interstitial_pause_interval || !isInterstitialReady()) return;
    Timer::delay(
        kWakeupDelaySeconds,
        [this] {
            DialogWin::showTimes = 0;
            showInterstitial(InterstitialFrom::wakeup, "");
        },
        this, TimeMode::Real);
}

}  // namespace douse
