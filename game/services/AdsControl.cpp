/*
 * Wraps the ad network's rewarded video, interstitial and banner in one object that outlives scene
 * changes. On waking it requests all three, and the ad callbacks then only log and queue actions
 * under a lock. The update step drains that queue on the main thread, where the game's events are
 * raised and used-up ads are requested again. Teardown empties the listeners and flushes the
 * network, since the callbacks hold a plain pointer to this object.
 */
#include "game/services/AdsControl.h"

#include <cmath>
#include <exception>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdNetworkPainter.h"
#include "game/services/AdsManager.h"

namespace douse {

AdsControl* AdsControl::_instance = nullptr;

// An instance being destroyed counts as none, so callers get null during teardown.
AdsControl* AdsControl::Instance() { return _instance && !_instance->isDestroying() ? _instance : nullptr; }

void AdsControl::awake() {
    // A second copy, for example from loading its scene again, removes itself before it requests
    // any ads.
    if (Instance() && Instance() != this) {
        GameObject::destroy(gameObject());
        return;
    }
    _instance = this;
    RequestRewardedAd();
    MakeNewInterstial();
    RequestBanner();
    ShowBanner();
    GameObject::dontDestroyOnLoad(gameObject());
    if (isShowButton) startTestButtons();
    // Comes last, so that a policy object that already exists finds the adapter registered and its
    // ads requested.
    if (AdsManager* policy = AdsManager::existingInstance()) policy->onAdapterReady();
}

void AdsControl::onDestroy() {
    // A duplicate turned away in awake never requested ads or became the instance, so it has
    // nothing to undo.
    if (_instance != this) return;
    _instance = nullptr;
    // No callback may reach this object once it is gone: silence the ads, then let the
    // network's thread finish what it already took.
    if (rewardBasedVideo) rewardBasedVideo->setListener({});
    if (interstitial) interstitial->setListener({});
    interstitial.reset();
    bannerView.reset();
    if (AdNetwork* network = AdNetwork::instance()) network->flush();
    // The drawing source is held by the render system, so it has to be removed there by its id.
    if (testButtonsSource_)
        if (RenderSystem* render = RenderSystem::instance()) render->removeSource(testButtonsSource_);
}

// With isDeBug set, the configured id is ignored and the network's test unit is used for every
// kind of ad.
std::string AdsControl::unitFor(const std::string& id, const char* testUnit) const { return isDeBug ? testUnit : id; }

AdListener AdsControl::rewardedListener() {
    AdListener l;
    l.onLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    l.onRewarded = [this](AdReward reward) { HandleRewardBasedVideoRewarded(reward); };
    l.onClosed = [this] { HandleRewardBasedVideoClosed(); };
    return l;
}

void AdsControl::RequestRewardedAd() {
    AdNetwork* network = AdNetwork::instance();
    if (!network) {
        Log::error("no ad network: rewarded videos stay unavailable");
        return;
    }
    // The rewarded video belongs to the network and is reused, so the listener is attached once
    // while each later call only loads again.
    if (!rewardedSubscribed_) {
        rewardBasedVideo = &network->rewardedVideo();
        rewardBasedVideo->setListener(rewardedListener());
        rewardedSubscribed_ = true;
    }
    rewardBasedVideo->load(unitFor(RewardvideoID_Android, AdNetwork::kTestRewardedUnit));
}

void AdsControl::MakeNewInterstial() {
    interstitial = std::make_unique<InterstitialAd>(unitFor(InterstitialID_Android, AdNetwork::kTestInterstitialUnit));
    AdListener l;
    // Only closing is listened for; whether the ad has loaded is asked through isInterstitialReady
    // when needed.
    l.onClosed = [this] { HandleInterstitialClosed(); };
    interstitial->setListener(std::move(l));
    interstitial->load();
}

void AdsControl::RequestBanner() {
    bannerView = std::make_unique<BannerView>(unitFor(BannerID_Android, AdNetwork::kTestBannerUnit));
    bannerView->load();
    // Starts hidden; awake shows it straight afterwards, and later visibility is up to the callers
    // of ShowBanner and HideBanner.
    bannerView->hide();
}

void AdsControl::showInterstitial() {
    if (isInterstitialReady()) interstitial->show();
}

bool AdsControl::isInterstitialReady() const { return interstitial && interstitial->isLoaded(); }

bool AdsControl::GetRewardAvailable() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

void AdsControl::ShowRewardVideo() {
    if (rewardBasedVideo) rewardBasedVideo->show();
}

void AdsControl::ShowBanner() {
    if (bannerView) bannerView->show();
}

void AdsControl::HideBanner() {
    if (bannerView) bannerView->hide();
}

void AdsControl::RateMyGame() {
    if (rateUrl.empty()) Log::warning("AdsControl has no rateUrl to open");
    else AppInfo::openURL(rateUrl);
}

void AdsControl::ShowFB() {
    if (fbUrl.empty()) Log::warning("AdsControl has no fbUrl to open");
    else AppInfo::openURL(fbUrl);
}

void AdsControl::post(const std::weak_ptr<Queue>& queue, std::function<void()> action) {
    // The weak pointer lets an action posted after the queue has gone be dropped instead of
    // touching freed memory.
    if (auto q = queue.lock()) {
        std::lock_guard lock(q->lock);
        q->actions.push_back(std::move(action));
    }
}

void AdsControl::enqueue(std::function<void()> action) {
    if (action) post(queue_, std::move(action));
}

size_t AdsControl::queuedCount() const {
    std::lock_guard lock(queue_->lock);
    return queue_->actions.size();
}

// Each action runs outside the lock: an action may queue another (it then runs in this same
// drain), and the network's thread is never held up by game code.
void AdsControl::runQueued() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(queue_->lock);
            if (queue_->actions.empty()) return;
            // The action is taken off the queue before it runs, so one that throws is not tried
            // again.
            action = std::move(queue_->actions.front());
            queue_->actions.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            Log::error(std::string("queued ad action failed: ") + e.what());
            // A failure ends this drain only; the actions behind it stay queued for the next
            // update.
            return;
        } catch (...) {
            Log::error("queued ad action failed");
            return;
        }
    }
}

void AdsControl::update() {
    // Runs before the test-button check, whose early return would otherwise hold up ad events on
    // most frames.
    runQueued();
    if (!isShowButton || !Input::getMouseButtonDown()) return;
    Vec2 p = Input::mousePosition();
    if (int hit = testButtonAt(p.x, p.y); hit >= 0) pressTestButton(hit);
}

// The interstitial is replaced on the main thread: the pointer is the main thread's alone.
void AdsControl::HandleInterstitialClosed() {
    enqueue([this] {
        // Subscribers hear of the close while the old ad is still in place; it is then destroyed
        // and a fresh one starts loading for the next showing.
        onInterstitialClosed.invoke();
        if (interstitial) interstitial->destroy();
        MakeNewInterstial();
    });
}

void AdsControl::HandleRewardBasedVideoLoaded() {
    enqueue([this] { onRewardVideoLoaded.invoke(); });
}

void AdsControl::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    std::ostringstream amount;
    amount << reward.amount;
    Log::info("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type);
    // Only the fact of the reward is passed on; the amount and type go no further than the log.
    enqueue([this] { onRewardVideoComplete.invoke(); });
}

void AdsControl::HandleRewardBasedVideoClosed() {
    Log::info("HandleRewardedAdClosed event received");
    // Loading again after the close event gets the next video ready without the game having to
    // ask.
    enqueue([this] {
        onRewardVideoClose.invoke();
        RequestRewardedAd();
    });
}

int AdsControl::testButtonAt(float screenX, float screenY) {
    // Mouse y is measured up from the bottom while the buttons are laid out from the top: on a
    // screen 1000 high, y 980 is 20 from the top.
    const float fromTop = Screen::height() - screenY;
    for (int i = 0; i < 4; ++i) {
        const TestButton& b = kTestButtons[i];
        // Left and top edges belong to a button, right and bottom edges do not, so of two touching
        // buttons only one takes the press.
        if (screenX >= b.left && screenX < b.left + b.width && fromTop >= b.top && fromTop < b.top + b.height) return i;
    }
    return -1;
}

void AdsControl::pressTestButton(int index) {
    switch (index) {
        case 0: showInterstitial(); break;
        case 1: ShowRewardVideo(); break;
        case 2: ShowBanner(); break;
        case 3: HideBanner(); break;
        default: break;
    }
}

void AdsControl::startTestButtons() {
    RenderSystem* render = RenderSystem::instance();
    if (!render) return;
    auto text = std::make_shared<TextCache>();
    // The callback shares ownership of the text cache, which therefore lives as long as the
    // drawing source does.
    testButtonsSource_ = render->addSource([text, render](DrawList& list, const FrameView& view) {
        text->beginFrame();
        // Just under the ads, over every canvas.
        AdNetworkPainter p{list, *text, &render->backend(), AdNetwork::kDrawLayer - 1};
        for (const TestButton& b : kTestButtons) {
            const float x = view.gameRect.x + b.left, y = view.gameRect.y + b.top;
            p.rect(x, y, b.width, b.height, hexColor(0x424949, 0.85f));
            p.label(b.label, x + b.width / 2, y + b.height / 2, 14, hexColor(0xFFFFFF));
        }
        text->endFrame();
    });
}

}  // namespace douse
