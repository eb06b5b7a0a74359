#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawSource.h"
#include "engine/runtime/RuntimeSystem.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/AdNetworkTypes.h"
#include "engine/sdk/AdNetworkWorker.h"
#include "engine/ui/TextCache.h"

namespace douse {

class RewardedVideoAd;

// One ad object's state inside the network; ad objects hold it, the network changes it.
struct AdSlot {
    enum class State { Idle, Loading, Loaded, Failed, Showing, Used };
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    AdListener listener;
    State state = State::Idle;
    bool bannerWanted = false;  // show() was called; drawn once loaded
    bool destroyed = false;
};

// Our own ad network, standing in for a phone's ads library without any network traffic. It
// serves test interstitials, rewarded videos and a bottom banner: loads succeed by a seeded fill
// rate after a fixed latency (and always fail while AppInfo reports no network), full-screen ads
// are drawn over every canvas and swallow input while they are up, and every callback is
// reported from a thread of its own. Its clock is real time, advanced by the frame loop (or by
// advance() in tests), so runs are repeatable.
//
// Player controls: an interstitial can be closed once its close button appears
// (interstitialCloseDelaySeconds); a rewarded video can be closed at any time, and rewards only
// when it ran rewardedDurationSeconds. The close button is a circle near the top right corner:
// at (980, 110) on the 1080x1920 reference screen. The back key closes whatever can be closed.
// While a full-screen ad is up the game is sent to the background (pausesApp) and returns on
// the frame after the close has been handled by the game (the frame after its delivery).
class AdNetwork : public RuntimeSystem, public DrawSource {
public:
    // Test units: always accepted, filled by the fill rate like any other.
    static constexpr const char* kTestInterstitialUnit = "douse-test/interstitial";
    static constexpr const char* kTestRewardedUnit = "douse-test/rewarded";
    static constexpr const char* kTestBannerUnit = "douse-test/banner";
    static constexpr int kDrawLayer = 10;  // canvases draw at layer 1

    explicit AdNetwork(AdNetworkSettings settings = {});
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The newest network, or null. Safe from any thread.
    static AdNetwork* instance();

    AdNetworkSettings settings() const;
    // New settings; the fill sequence starts again from the seed.
    void setSettings(const AdNetworkSettings& settings);

    // --- used by the ad objects (any thread) ---
    std::shared_ptr<AdSlot> createSlot(AdKind kind, std::string unitId);
    void setListener(const std::shared_ptr<AdSlot>& slot, AdListener listener);
    void load(const std::shared_ptr<AdSlot>& slot);
    bool isLoaded(const std::shared_ptr<AdSlot>& slot) const;
    // Full screen: up if loaded and nothing else is up. Banner: visible once loaded.
    bool show(const std::shared_ptr<AdSlot>& slot);
    void hideBanner(const std::shared_ptr<AdSlot>& slot);
    void destroy(const std::shared_ptr<AdSlot>& slot);
    RewardedVideoAd& rewardedVideo();  // the one shared rewarded-video object

    // --- the player's side and the clock (main thread) ---
    void advance(double realSeconds);
    double clock() const;
    std::optional<AdKind> fullScreenShowing() const;
    double showingSeconds() const;  // how long the current full-screen ad has been up
    bool canClose() const;
    // The close button: true when a full-screen ad closed.
    bool close();
    bool bannerVisible() const;
    // Unit ids of every load request so far, in order (tests).
    std::vector<std::string> requestedUnits() const;
    // Waits until every callback reported so far has been delivered.
    void flush();

    // Close button (on the game rectangle, where full-screen ads are drawn) and banner strip
    // (across the bottom of the safe area, as tall as on the reference screen) in output pixels.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    };
    static Rect closeButtonRect(const PixelRect& game);
    static Rect bannerRect(const PixelRect& safeArea, const PixelRect& game);

    void beginFrame() override;
    void addDrawItems(DrawList& list, const FrameView& view) override;

private:
    using Delivery = std::function<void()>;
    struct PendingLoad {
        std::shared_ptr<AdSlot> slot;
        double due = 0;
        bool fills = false;
        AdError error;
    };

    double nextRandom();  // [0, 1), from the seed
    bool canCloseLocked() const;
    void closeLocked(std::vector<Delivery>& out);
    void deliver(std::vector<Delivery> deliveries);
    void handleInput();

    static std::atomic<AdNetwork*> instance_;
    AdNetwork* previous_ = nullptr;
    mutable std::mutex mutex_;
    AdNetworkSettings settings_;
    uint64_t random_ = 0;
    double clock_ = 0;
    std::vector<std::shared_ptr<AdSlot>> slots_;
    std::vector<PendingLoad> pending_;
    std::vector<std::string> requested_;
    std::shared_ptr<AdSlot> showing_;
    double shownAt_ = 0;
    bool rewardEarned_ = false;
    bool pausePending_ = false;
    bool resumePending_ = false;
    int64_t resumeAtFrame_ = 0;
    bool inBeginFrame_ = false;
    bool pausedApp_ = false;
    std::unique_ptr<RewardedVideoAd> rewarded_;
    TextCache text_;
    AdNetworkWorker worker_;  // last: joined first, while everything it may touch still exists
};

}  // namespace douse
