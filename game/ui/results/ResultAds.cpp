/*
 * Passes the result dialogs' ad calls to the ad services or to a replacement. With no service
 * instance, the calls that return a value give false and the others do nothing.
 */
#include "game/ui/results/ResultAds.h"

#include "game/services/AdsControl.h"
#include "game/services/AdsManager.h"

namespace douse {
namespace {

ResultAds* override_ = nullptr;

}  // namespace

ResultAds& ResultAds::get() {
    static ResultAds standard;
    return override_ ? *override_ : standard;
}

// Only the pointer is kept, so put null back before the replacement is destroyed.
void ResultAds::use(ResultAds* ads) { override_ = ads; }

bool ResultAds::isInterstitialReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->isInterstitialReady();
}

bool ResultAds::showInterstitial(InterstitialFrom from, const std::string& condition) {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->showInterstitial(from, condition);
}

void ResultAds::showAdapterInterstitial() {
    if (AdsControl* control = AdsControl::Instance()) control->showInterstitial();
}

void ResultAds::showBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->showBanner();
}

}  // namespace douse
