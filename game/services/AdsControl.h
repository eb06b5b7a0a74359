#pragma once

namespace douse {

// The ads adapter. There is no ad network in the game yet: requests are logged and nothing is
// shown.
class AdsControl {
public:
    static AdsControl& instance();
    static AdsControl* Instance() { return &instance(); }
    void showInterstitial();
    int interstitialRequests() const { return interstitialRequests_; }

private:
    int interstitialRequests_ = 0;
};

}  // namespace douse
