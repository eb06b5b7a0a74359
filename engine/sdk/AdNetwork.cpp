/*
 * Simulates loading, showing and closing ads as a state machine over shared slots. A load request
 * draws its outcome at once and waits in a queue; advance() moves the clock, completes due loads,
 * grants rewards and may close the ad. Slot states change under one mutex, while callbacks are
 * gathered in a local list and posted to the worker after the lock is released. beginFrame() ties
 * this to the game: it carries out a pending resume or pause, reads the close input, then advances
 * the clock.
 */
#include "engine/sdk/AdNetwork.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/AdNetworkAds.h"
#include "engine/time/Time.h"

namespace douse {

std::atomic<AdNetwork*> AdNetwork::instance_{nullptr};

AdNetwork::AdNetwork(AdNetworkSettings settings) : settings_(settings), random_(settings.seed) {
    // Remembers the network that was current until now, so the destructor can put it back.
    previous_ = instance_.exchange(this);
    rewarded_ = std::make_unique<RewardedVideoAd>();
}

AdNetwork::~AdNetwork() {
    worker_.waitIdle();  // callbacks in flight may still call in
    AdNetwork* self = this;
    // Swaps only while this network is still the current one; if a newer one has taken over,
    // instance_ is left alone.
    instance_.compare_exchange_strong(self, previous_);
    if (showing_) Input::setBlocked(false);
}

AdNetwork* AdNetwork::instance() { return instance_; }

AdNetworkSettings AdNetwork::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void AdNetwork::setSettings(const AdNetworkSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
    random_ = settings.seed;
}

RewardedVideoAd& AdNetwork::rewardedVideo() { return *rewarded_; }

// splitmix64: tiny, and the same sequence for the same seed on every machine.
double AdNetwork::nextRandom() {
    uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1: a fill rate of 1 fills every request and 0 fills none.
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

std::shared_ptr<AdSlot> AdNetwork::createSlot(AdKind kind, std::string unitId) {
    auto slot = std::make_shared<AdSlot>();
    slot->kind = kind;
    slot->unitId = std::move(unitId);
    std::lock_guard lock(mutex_);
    slots_.push_back(slot);
    return slot;
}

void AdNetwork::setListener(const std::shared_ptr<AdSlot>& slot, AdListener listener) {
    if (!slot) return;
    std::lock_guard lock(mutex_);
    slot->listener = std::move(listener);
}

void AdNetwork::load(const std::shared_ptr<AdSlot>& slot) {
    if (!slot) return;
    std::lock_guard lock(mutex_);
    // A slot that is loading or up ignores the request before it is recorded or uses up a random
    // number. A Loaded, Failed or Used slot may load again.
    if (slot->destroyed || slot->state == AdSlot::State::Loading || slot->state == AdSlot::State::Showing) return;
    requested_.push_back(slot->unitId);
    PendingLoad p;
    p.slot = slot;
    p.due = clock_ + settings_.loadLatencySeconds;
    // The fill is drawn for every request, so one request's outcome never shifts another's.
    const bool filled = nextRandom() < settings_.fillRate;
    // The first matching reason wins, so an empty unit id is an invalid request even without a
    // network. The error is only stored here; advance() reports it after the same latency as a
    // success.
    if (slot->unitId.empty()) p.error = {AdError::InvalidRequest, "no ad unit id"};
    else if (AppInfo::networkReachability() == NetworkReachability::NotReachable)
        p.error = {AdError::NetworkError, "network not reachable"};
    else if (!filled) p.error = {AdError::NoFill, "no fill"};
    else p.fills = true;
    slot->state = AdSlot::State::Loading;
    pending_.push_back(std::move(p));
}

bool AdNetwork::isLoaded(const std::shared_ptr<AdSlot>& slot) const {
    if (!slot) return false;
    std::lock_guard lock(mutex_);
    return !slot->destroyed && slot->state == AdSlot::State::Loaded;
}

bool AdNetwork::show(const std::shared_ptr<AdSlot>& slot) {
    if (!slot) return false;
    std::vector<Delivery> out;
    {
        std::lock_guard lock(mutex_);
        if (slot->kind == AdKind::Banner) {
            // A banner may be shown before it has loaded: the wish is kept, and true means
            // accepted, not yet visible.
            slot->bannerWanted = !slot->destroyed;
            return slot->bannerWanted;
        }
        if (slot->destroyed || slot->state != AdSlot::State::Loaded) {
            Log::warning("ad \"" + slot->unitId + "\" is not loaded: nothing to show");
            return false;
        }
        // The slot that loses out stays Loaded, so it can be shown once the other ad has closed.
        if (showing_) {
            Log::warning("ad \"" + slot->unitId + "\" not shown: another ad is up");
            return false;
        }
        slot->state = AdSlot::State::Showing;
        showing_ = slot;
        shownAt_ = clock_;
        rewardEarned_ = false;
        // Only requests the pause; the next beginFrame() carries it out, whereas input is blocked
        // before show() returns.
        pausePending_ = settings_.pausesApp;
        if (slot->listener.onOpening) out.push_back(slot->listener.onOpening);
    }
    Input::setBlocked(true);
    deliver(std::move(out));
    return true;
}

void AdNetwork::hideBanner(const std::shared_ptr<AdSlot>& slot) {
    if (!slot) return;
    std::lock_guard lock(mutex_);
    slot->bannerWanted = false;
}

void AdNetwork::destroy(const std::shared_ptr<AdSlot>& slot) {
    if (!slot) return;
    std::lock_guard lock(mutex_);
    slot->destroyed = true;
    slot->bannerWanted = false;
    // A full-screen ad that is up stays up until closed; otherwise the network lets go of it.
    if (slot != showing_) std::erase(slots_, slot);
}

double AdNetwork::clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

std::optional<AdKind> AdNetwork::fullScreenShowing() const {
    std::lock_guard lock(mutex_);
    if (!showing_) return std::nullopt;
    return showing_->kind;
}

double AdNetwork::showingSeconds() const {
    std::lock_guard lock(mutex_);
    return showing_ ? clock_ - shownAt_ : 0.0;
}

// The caller must hold mutex_, which cannot be locked twice by one thread; canClose() is the
// locking form.
bool AdNetwork::canCloseLocked() const {
    if (!showing_) return false;
    // A rewarded video may be skipped at any time (and then rewards nothing).
    if (showing_->kind == AdKind::Rewarded) return true;
    // With a delay of 5 and an ad shown at clock 20, closing is possible from 25 on.
    return clock_ - shownAt_ >= settings_.interstitialCloseDelaySeconds;
}

bool AdNetwork::canClose() const {
    std::lock_guard lock(mutex_);
    return canCloseLocked();
}

bool AdNetwork::bannerVisible() const {
    std::lock_guard lock(mutex_);
    return std::any_of(slots_.begin(), slots_.end(), [](const auto& s) {
        return s->kind == AdKind::Banner && s->bannerWanted && s->state == AdSlot::State::Loaded;
    });
}

std::vector<std::string> AdNetwork::requestedUnits() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

// The caller holds mutex_ and has made sure that showing_ is set. The local pointer keeps the slot
// alive when a destroyed one is erased from slots_ below.
void AdNetwork::closeLocked(std::vector<Delivery>& out) {
    std::shared_ptr<AdSlot> slot = std::move(showing_);
    showing_.reset();
    slot->state = AdSlot::State::Used;
    if (slot->listener.onClosed) out.push_back(slot->listener.onClosed);
    // Pays out a reward that advance() held back, queued after onClosed. A video skipped early has
    // rewardEarned_ still false and gets nothing.
    if (slot->kind == AdKind::Rewarded && rewardEarned_ && settings_.rewardAfterClose && slot->listener.onRewarded) {
        AdReward reward;
        out.push_back([cb = slot->listener.onRewarded, reward] { cb(reward); });
    }
    if (slot->destroyed) std::erase(slots_, slot);
    // The game returns once the close has been through a whole frame (its listeners hand it
    // to the main thread, which handles it during the frame after the delivery).
    resumePending_ = true;
    // A close from within beginFrame() in frame 100 resumes in frame 101; one from elsewhere in
    // frame 100 resumes in 102.
    resumeAtFrame_ = Time::frameCount() + (inBeginFrame_ ? 1 : 2);
}

bool AdNetwork::close() {
    std::vector<Delivery> out;
    {
        std::lock_guard lock(mutex_);
        if (!canCloseLocked()) return false;
        closeLocked(out);
    }
    deliver(std::move(out));
    return true;
}

void AdNetwork::advance(double realSeconds) {
    std::vector<Delivery> out;
    {
        std::lock_guard lock(mutex_);
        // A negative step counts as zero, so the clock never runs backwards.
        clock_ += std::max(0.0, realSeconds);
        // Loads finish in the order they were asked for (one latency for all).
        auto due = std::stable_partition(pending_.begin(), pending_.end(), [&](const PendingLoad& p) { return p.due <= clock_; });
        std::vector<PendingLoad> finished(std::make_move_iterator(pending_.begin()), std::make_move_iterator(due));
        pending_.erase(pending_.begin(), due);
        for (PendingLoad& p : finished) {
            AdSlot& slot = *p.slot;
            // A slot destroyed while its load was waiting gets no callback.
            if (slot.destroyed || slot.state != AdSlot::State::Loading) continue;
            slot.state = p.fills ? AdSlot::State::Loaded : AdSlot::State::Failed;
            if (p.fills && slot.listener.onLoaded) out.push_back(slot.listener.onLoaded);
            if (!p.fills && slot.listener.onFailedToLoad)
                out.push_back([cb = slot.listener.onFailedToLoad, error = p.error] { cb(error); });
        }
        if (showing_) {
            const double up = clock_ - shownAt_;
            // Checked before the auto-close, so one long step that passes both times still earns
            // the reward. The flag limits it to once per show.
            if (showing_->kind == AdKind::Rewarded && !rewardEarned_ && up >= settings_.rewardedDurationSeconds) {
                rewardEarned_ = true;
                if (!settings_.rewardAfterClose && showing_->listener.onRewarded)
                    out.push_back([cb = showing_->listener.onRewarded] { cb(AdReward{}); });
            }
            // Zero or less turns auto-closing off. An interstitial also waits for its close delay:
            // auto-close 2 with delay 5 closes at 5.
            if (settings_.autoCloseSeconds > 0 && up >= settings_.autoCloseSeconds && canCloseLocked()) closeLocked(out);
        }
    }
    deliver(std::move(out));
}

// Call this without holding mutex_: settings() locks it, and a listener calling into the network
// would need it while this thread waits for the worker.
void AdNetwork::deliver(std::vector<Delivery> deliveries) {
    for (Delivery& d : deliveries) worker_.post(std::move(d));
    // Posting moves the elements out but keeps the vector's size, so empty() still tells whether
    // anything was posted.
    if (!deliveries.empty() && settings().waitForCallbacks) worker_.waitIdle();
}

void AdNetwork::flush() { worker_.waitIdle(); }

void AdNetwork::handleInput() {
    if (!fullScreenShowing()) return;
    bool tapped = false;
    if (Input::rawPointerUp()) {
        Vec2 p = Screen::screenToOutput(Input::mousePosition());
        // The whole square counts as the button, including the corners outside the drawn circle.
        tapped = closeButtonRect(Screen::gameRect()).contains(p.x, p.y);
    }
    // close() checks for itself whether closing is possible, so a tap before the button appears
    // does nothing.
    if (tapped || Input::rawBackKeyDown()) close();
}

void AdNetwork::beginFrame() {
    bool resume = false, pause = false, stillUp = false;
    {
        std::lock_guard lock(mutex_);
        // The swap takes the request and clears it in one step, so each resume is carried out
        // once.
        if (resumePending_ && Time::frameCount() >= resumeAtFrame_) std::swap(resume, resumePending_);
        std::swap(pause, pausePending_);
        stillUp = showing_ != nullptr;
    }
    // The game comes back on the frame after a close, once the close has been reported.
    if (resume) {
        // Another ad may have opened since the close; input then stays blocked for it.
        Input::setBlocked(stillUp);
        // pausedApp_ records that this network did the pausing, so an app paused by something else
        // is not woken here.
        if (pausedApp_ && Runtime::exists()) Runtime::current().setApplicationPaused(false);
        pausedApp_ = false;
    }
    // Follows the resume, so when one ad has closed and the next has opened, the app ends the
    // frame paused.
    if (pause && Runtime::exists() && !Runtime::current().isApplicationPaused()) {
        Runtime::current().setApplicationPaused(true);
        pausedApp_ = true;
    }
    inBeginFrame_ = true;
    handleInput();
    advance(Time::unscaledDeltaTime());
    inBeginFrame_ = false;
}

AdNetwork::Rect AdNetwork::closeButtonRect(const PixelRect& game) {
    // Sizes are for a game 1080 wide. At 540 wide and origin (0, 0) the button is at (460, 25)
    // with side 60.
    const float s = game.w / 1080.0f;
    return {game.x + game.w - 160 * s, game.y + 50 * s, 120 * s, 120 * s};
}

AdNetwork::Rect AdNetwork::bannerRect(const PixelRect& safeArea, const PixelRect& game) {
    // Full width; 50 units tall on a 360-unit-wide phone.
    const float h = game.w * 50.0f / 360.0f;
    return {float(safeArea.x), safeArea.y + safeArea.h - h, float(safeArea.w), h};
}

}  // namespace douse
