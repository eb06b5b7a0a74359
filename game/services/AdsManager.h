#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/HandlerList.h"
#include "game/services/InterstitialFrom.h"

namespace douse {

// The game's ad policy, on the persistent object "AdsManager" made on first use. For now it
// holds what the flow and the screens call: the banner rules and the rewarded-video events.
// The ad adapter is not part of the game yet, so no ad is ever loaded: nothing is ready, and a
// banner the rules allow has nothing to show it.
class AdsManager : public Component {
public:
    static constexpr int32_t UNLOAD = -666001;
    static constexpr const char* kObjectName = "AdsManager";

    static AdsManager* Instance();
    // The instance if one exists, without making one (teardown).
    static AdsManager* existingInstance();

    // Raised with the video's tag when a rewarded video was watched to its reward.
    HandlerList<void(std::string)> onRewardVideoComplete;
    HandlerList<void(std::string)> onRewardVideoClose;
    int32_t rewardVideoLoadFailReason = UNLOAD;
    int32_t interstitialLoadFailReasion = UNLOAD;
    // Epoch seconds of the last interstitial; 0 until the first level sets it to its start.
    int64_t lastInterstitialShowTime = 0;

    // Shows the banner when the banner rules allow.
    void showBanner();
    void setBannerVisibility(bool visible);
    // Android or iOS, the screen size is not on the banner block list, and at least
    // banner_level_show levels passed.
    static bool bannerRulesAllow();

    bool isRewardVideoReady() const { return false; }
    bool isInterstitialReady() const { return false; }
    // Nothing is ever loaded yet, so neither kind of ad starts.
    bool showInterstitial(InterstitialFrom, const std::string&) { return false; }
    bool showRewardVideo(const std::string&) { return false; }

    void awake() override;
    void onDestroy() override;

private:
    static AdsManager* instance_;
};

}  // namespace douse
