/*
 * Lets game code hold ads without holding the network. An ad object shares a slot with the network
 * and looks up the current network on each call instead of keeping a pointer to it. Interstitials
 * and banners keep one slot for life, while the rewarded object swaps in new ones and guards its
 * slot and listener with a mutex. Where both locks are needed, that mutex is taken before the
 * network's own, and the order must stay so.
 */
#include "engine/sdk/AdNetworkAds.h"

#include <mutex>

#include "engine/platform/Log.h"
#include "engine/sdk/AdNetwork.h"

namespace douse {
namespace {

std::shared_ptr<AdSlot> makeSlot(AdKind kind, const std::string& unitId) {
    AdNetwork* network = AdNetwork::instance();
    if (!network) {
        Log::error("no ad network: the ad for \"" + unitId + "\" will never load");
        // The object then lives with a null slot, which networkFor() turns into no action in every
        // later call.
        return nullptr;
    }
    return network->createSlot(kind, unitId);
}

// The network the slot came from may be gone (tests tear it down): then nothing happens.
AdNetwork* networkFor(const std::shared_ptr<AdSlot>& slot) { return slot ? AdNetwork::instance() : nullptr; }

// The shared rewarded object is replaced while other threads may read it.
std::mutex& rewardedMutex() {
    // Built on first use, which the language makes thread-safe, and shared by all rewarded
    // objects.
    static std::mutex m;
    return m;
}

}  // namespace

InterstitialAd::InterstitialAd(std::string unitId)
    : unitId_(std::move(unitId)), slot_(makeSlot(AdKind::Interstitial, unitId_)) {}

InterstitialAd::~InterstitialAd() { destroy(); }

void InterstitialAd::setListener(AdListener listener) {
    if (AdNetwork* n = networkFor(slot_)) n->setListener(slot_, std::move(listener));
}
void InterstitialAd::load() {
    if (AdNetwork* n = networkFor(slot_)) n->load(slot_);
}
bool InterstitialAd::isLoaded() const {
    AdNetwork* n = networkFor(slot_);
    return n && n->isLoaded(slot_);
}
void InterstitialAd::show() {
    if (AdNetwork* n = networkFor(slot_)) n->show(slot_);
}
void InterstitialAd::destroy() {
    if (AdNetwork* n = networkFor(slot_)) n->destroy(slot_);
}

RewardedVideoAd::RewardedVideoAd() = default;

void RewardedVideoAd::setListener(AdListener listener) {
    std::lock_guard lock(rewardedMutex());
    // Kept as well as passed on, so a listener set before the first load still reaches the slot
    // made then.
    listener_ = std::move(listener);
    if (AdNetwork* n = networkFor(slot_)) n->setListener(slot_, listener_);
}

void RewardedVideoAd::load(const std::string& unitId) {
    std::shared_ptr<AdSlot> slot;
    {
        std::lock_guard lock(rewardedMutex());
        // Each load gets a fresh slot; one still up stays with the network until it closes, so
        // its close and a late reward still arrive.
        AdNetwork* n = networkFor(slot_);
        // Only a slot already loaded for this unit is kept. One still loading is destroyed and
        // replaced, so its pending callback never comes.
        bool ready = n && slot_->unitId == unitId && n->isLoaded(slot_);
        if (!ready) {
            if (n) n->destroy(slot_);  // the network lets go of it once it is no longer up
            slot_ = makeSlot(AdKind::Rewarded, unitId);
        }
        if (!slot_) return;
        if (AdNetwork* n = networkFor(slot_)) n->setListener(slot_, listener_);
        // The copy lets the network be called without the rewarded mutex and keeps the slot alive
        // if another thread replaces slot_ meanwhile.
        slot = slot_;
    }
    if (AdNetwork* n = networkFor(slot)) n->load(slot);
}

bool RewardedVideoAd::isLoaded() const {
    std::shared_ptr<AdSlot> slot;
    {
        std::lock_guard lock(rewardedMutex());
        slot = slot_;
    }
    AdNetwork* n = networkFor(slot);
    return n && n->isLoaded(slot);
}

void RewardedVideoAd::show() {
    std::shared_ptr<AdSlot> slot;
    {
        std::lock_guard lock(rewardedMutex());
        slot = slot_;
    }
    if (AdNetwork* n = networkFor(slot)) n->show(slot);
}

std::string RewardedVideoAd::unitId() const {
    std::lock_guard lock(rewardedMutex());
    // Returns a copy, since the slot may be replaced as soon as the lock is released.
    return slot_ ? slot_->unitId : std::string();
}

BannerView::BannerView(std::string unitId) : unitId_(std::move(unitId)), slot_(makeSlot(AdKind::Banner, unitId_)) {}

// After an explicit destroy() this second call changes nothing more: the flags are set and the
// slot is already out of the list.
BannerView::~BannerView() { destroy(); }

void BannerView::setListener(AdListener listener) {
    if (AdNetwork* n = networkFor(slot_)) n->setListener(slot_, std::move(listener));
}
void BannerView::load() {
    if (AdNetwork* n = networkFor(slot_)) n->load(slot_);
}
bool BannerView::isLoaded() const {
    AdNetwork* n = networkFor(slot_);
    return n && n->isLoaded(slot_);
}
void BannerView::show() {
    if (AdNetwork* n = networkFor(slot_)) n->show(slot_);
}
void BannerView::hide() {
    if (AdNetwork* n = networkFor(slot_)) n->hideBanner(slot_);
}
void BannerView::destroy() {
    if (AdNetwork* n = networkFor(slot_)) n->destroy(slot_);
}

}  // namespace douse
