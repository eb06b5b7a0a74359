#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sdk/AdNetworkAds.h"
#include "game/core/HandlerList.h"

namespace douse {

// The adapter between the game and the ad network: keeps one interstitial, the shared rewarded
// video and one banner loaded, and turns the network's callbacks, which arrive on its own
// thread, into events raised on the main thread. Lives on a scene object that it keeps across
// scene loads; a second one destroys its own object.
class AdsControl : public Component {
public:
    static AdsControl* Instance();

    // Raised on the main thread, in the order the network reported them.
    HandlerList<void()> onInterstitialClosed;
    HandlerList<void()> onRewardVideoLoaded;
    HandlerList<void()> onRewardVideoClose;
    HandlerList<void()> onRewardVideoComplete;

    std::unique_ptr<InterstitialAd> interstitial;  // a new one after every close
    RewardedVideoAd* rewardBasedVideo = nullptr;   // the network's shared object
    std::unique_ptr<BannerView> bannerView;

    // Ad unit ids. The Android ones serve every platform; the iOS ones are kept, not read.
    std::string InterstitialID_Android, InterstitialID_IOS;
    std::string BannerID_Android, BannerID_IOS;
    std::string RewardvideoID_Android, RewardvideoID_IOS;
    bool isDeBug = false;       // use the network's test units instead of the ids
    bool isShowButton = false;  // four test buttons over the game
    std::string rateUrl;        // RateMyGame: another game's store page
    std::string fbUrl;          // ShowFB: our social page

    void showInterstitial();  // if loaded
    bool isInterstitialReady() const;
    bool GetRewardAvailable() const;
    void ShowRewardVideo();
    void ShowBanner();
    void HideBanner();
    void RequestRewardedAd();
    void MakeNewInterstial();
    void RequestBanner();
    void RateMyGame();
    void ShowFB();

    // The callback queue. enqueue is safe from any thread; runQueued (every frame) runs the
    // actions in order until the queue is empty. An action that throws is logged and leaves the
    // rest for the next frame.
    void enqueue(std::function<void()> action);
    size_t queuedCount() const;
    void runQueued();

    // The network's callbacks (its thread): they only queue work for the main thread.
    void HandleInterstitialClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();

    // Test button rectangles in screen pixels from the top left: left, top, width, height.
    struct TestButton {
        float left, top, width, height;
        const char* label;
    };
    static constexpr TestButton kTestButtons[4] = {
        {20, 0, 100, 60, "Show Full"}, {200, 0, 100, 60, "Show Video"},
        {20, 80, 100, 60, "Show Banner"}, {200, 80, 100, 60, "Hide Banner"}};
    // What a tap at a screen point (origin bottom left) hits: 0..3, or -1.
    static int testButtonAt(float screenX, float screenY);
    void pressTestButton(int index);

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct Queue {
        std::mutex lock;
        std::deque<std::function<void()>> actions;
    };
    static void post(const std::weak_ptr<Queue>& queue, std::function<void()> action);
    AdListener rewardedListener();
    std::string unitFor(const std::string& id, const char* testUnit) const;
    void startTestButtons();

    static AdsControl* _instance;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    bool rewardedSubscribed_ = false;
    int testButtonsSource_ = 0;
};

}  // namespace douse
