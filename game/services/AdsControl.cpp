#include "game/services/AdsControl.h"

#include "engine/platform/Log.h"

namespace douse {

AdsControl& AdsControl::instance() {
    static AdsControl control;
    return control;
}

void AdsControl::showInterstitial() {
    ++interstitialRequests_;
    Log::info("AdsControl: interstitial requested; no ad network, nothing shown");
}

}  // namespace douse
