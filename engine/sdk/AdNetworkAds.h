#pragma once
#include <memory>
#include <string>

#include "engine/sdk/AdNetworkTypes.h"

namespace douse {

struct AdSlot;

// The ad objects of our ad network, shaped like a phone ads library's: make one for an ad unit,
// set its listener, load it, show it when loaded. Every call is safe from any thread; callbacks
// come on the network's thread. Without a network (AdNetwork::instance() is null) nothing ever
// loads, and an error line says so once per object.

// A full-screen ad; good for one show (make a new one after it closes).
class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();  // destroy()
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void setListener(AdListener listener);
    void load();
    bool isLoaded() const;
    void show();
    void destroy();
    const std::string& unitId() const { return unitId_; }

private:
    std::string unitId_;
    std::shared_ptr<AdSlot> slot_;
};

// The shared rewarded video (AdNetwork::rewardedVideo()): load it for a unit, show it; it
// rewards only when watched to the end, and reports its close either way.
class RewardedVideoAd {
public:
    RewardedVideoAd();
    void setListener(AdListener listener);
    void load(const std::string& unitId);
    bool isLoaded() const;
    void show();
    std::string unitId() const;

private:
    std::shared_ptr<AdSlot> slot_;
    AdListener listener_;  // kept for every new load
};

// A strip across the bottom of the screen, full width.
class BannerView {
public:
    explicit BannerView(std::string unitId);
    ~BannerView();  // destroy()
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void setListener(AdListener listener);
    void load();
    bool isLoaded() const;
    void show();
    void hide();
    void destroy();
    const std::string& unitId() const { return unitId_; }

private:
    std::string unitId_;
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace douse
