#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/HandlerList.h"
#include "game/services/InterstitialFrom.h"

namespace douse {

class AdsControl;

// The game's ad policy, on the persistent object "AdsManager" made on first use: when an
// interstitial may come (behind a short ad-break dialog), music and time scale around ads,
// rewarded videos routed by the tag of the feature that asked, the banner gated by progress
// and screen size, and an interstitial on returning from a long stay in the background. Ads
// run only on Android and iOS; elsewhere every policy operation does nothing and says no.
class AdsManager : public Component {
public:
    static constexpr int32_t UNLOAD = -666001;
    static constexpr const char* kObjectName = "AdsManager";
    static constexpr float kAdBreakSeconds = 1.0f;       // ad-break dialog before the interstitial
    static constexpr float kAdBreakCloseSeconds = 0.5f;  // after the interstitial went up
    static constexpr float kUnpauseHoldSeconds = 3.0f;   // a return this soon after an ad is the ad's
    static constexpr float kWakeupDelaySeconds = 0.3f;

    static AdsManager* Instance();
    // The instance if one exists, without making one (teardown).
    static AdsManager* existingInstance();

    HandlerList<void(std::string)> onRewardVideoClose;     // the video's tag, on every close
    HandlerList<void(std::string)> onRewardVideoComplete;  // the video's tag, when it rewarded
    HandlerList<void()> onRewardVideoLoaded;
    HandlerList<void()> onInterstitialClose;

    int32_t lastInterstitialShowTime = 0;  // epoch seconds; 0 until the first one
    // When the game last went to the background, epoch seconds. A double: a float cannot hold
    // today's epoch seconds to better than two minutes.
    double pauseStartTime = 0;
    bool unPauseFromAds = false;  // a background stay is an ad's (and 3 s after it closed)
    std::string videoFrom;        // tag of the rewarded video being shown
    bool rewarded = false;        // reward reported, not yet delivered
    float TimeScalePre = 1.0f;    // time scale while a rewarded video is up
    int32_t rewardVideoLoadFailReason = UNLOAD;
    int32_t interstitialLoadFailReasion = UNLOAD;
    Ref<AdsControl> adsController;

    bool isInterstitialReady();
    bool isRewardVideoReady();
    bool showInterstitial(InterstitialFrom from, const std::string& condition);
    bool showRewardVideo(const std::string& from);
    void showBanner();
    void setBannerVisibility(bool visible);
    // Android or iOS, the screen size is not on the banner block list, and at least
    // banner_level_show levels passed.
    static bool bannerRulesAllow();
    static bool isAdPlatform();

    // Binds the adapter when it comes after this object (a scene whose objects wake earlier
    // may have made the AdsManager first).
    void onAdapterReady() { control(); }

    // The adapter's events, on the main thread.
    void onAdsInterstitialClosed();
    void onAdsRewardVideoLoaded();
    void onAdsRewardVideoClose();
    void onAdsRewardVideoComplete();

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    // The adapter, bound on first need (it may come after this object).
    AdsControl* control();
    void holdUnpause();
    void dispatch(std::function<void()> action);
    void hideBannerUnlessRewardDialogs();

    static AdsManager* instance_;
};

}  // namespace douse
