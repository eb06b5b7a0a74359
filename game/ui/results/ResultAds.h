#pragma once
#include <string>

#include "game/services/InterstitialFrom.h"

namespace douse {

// The ad calls the result dialogs make, in one place. The game uses the default, which asks
// AdsManager and AdsControl; tests put their own in with use() to see and steer the calls.
class ResultAds {
public:
    virtual ~ResultAds() = default;

    // The one in use.
    static ResultAds& get();
    // Replaces the one in use; null puts the default back. The caller keeps ownership.
    static void use(ResultAds* ads);

    virtual bool isInterstitialReady();
    // The policy's interstitial, behind its ad break (the fail dialog's rule).
    virtual bool showInterstitial(InterstitialFrom from, const std::string& condition);
    // The adapter's interstitial, shown at once if one is loaded (after the win dialog's stars).
    virtual void showAdapterInterstitial();
    virtual void showBanner();
};

}  // namespace douse
