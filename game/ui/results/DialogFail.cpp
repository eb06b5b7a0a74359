/*
 * Runs the screen after a lost level: its buttons, a lottery offer and a delayed interstitial. It
 * shares the showTimes counter and the one-time hand flag with DialogWin. Free and video-paid
 * lottery spins both end in onRewardVideoComplete.
 */
#include "game/ui/results/DialogFail.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/results/DialogWin.h"
#include "game/ui/results/ResultAds.h"

namespace douse {

void DialogFail::awake() {
    Dialog::awake();
    closeBeforeLoad_.bind(this);
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(handler(this, &DialogFail::onRewardVideoComplete));
}

void DialogFail::onDestroy() {
    closeBeforeLoad_.unbind();
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogFail::onRewardVideoComplete));
}

void DialogFail::start() {
    Dialog::start();
    results::onClick(replayBtn, this, &DialogFail::onReplay);
    results::onClick(levelBtn, this, &DialogFail::onLevel);
    results::onClick(homeBtn, this, &DialogFail::onHome);
    results::onClick(videoBtn, this, &DialogFail::onVideoClick);
    // Counted before the timer fires, so this dialog is part of the interval tested below.
    ++DialogWin::showTimes;
    if (Text* t = title.get()) t->text = results::levelTitle();
    if (Text* t = starCountTxt.get()) t->text = results::starTotalText();
    results::setLotteryVideo(adIcon.get(), btnVideo.get(), results::lotteryNeedsVideo());
    // The hand is shown once ever, on the first result dialog of either kind.
    const bool showHand = !PrefManager::isWinHandShowed();
    results::setActive(hand, showHand);
    if (showHand) PrefManager::setWinHandShowed();
    SoundManager::Instance()->playSound(Sound::fail);
    // The delay leaves time for a lottery click to set isVideoClicked. The timer is given this
    // dialog as its owner because the callback uses it.
    Timer::delay(kInterstitialDelay, [this] { showInterstitialIfDue(); }, this, TimeMode::Real);
}

bool DialogFail::showInterstitialIfDue() {
    if (isVideoClicked) return false;
    RemoteConfig& config = RemoteConfig::Instance();
    if (PrefManager::getLevelPassed() < config.interstitial_level_show) return false;
    // With an interval of 3, a count of 2 stops here and 3 goes on.
    if (DialogWin::showTimes < config.getInterstitialLevelInterval()) return false;
    ResultAds& ads = ResultAds::get();
    if (!ads.isInterstitialReady()) return false;
    // The count restarts on the request, whatever showInterstitial returns. The earlier exits
    // leave it alone, so a due ad that was not ready is tried again at the next fail dialog.
    DialogWin::showTimes = 0;
    ads.showInterstitial(InterstitialFrom::levelFail, "time");
    return true;
}

void DialogFail::onReplay() { LevelManager::playGame(); }
void DialogFail::OnBackPressed() { onReplay(); }
void DialogFail::onLevel() { results::loadScene("Level"); }
void DialogFail::onHome() { results::loadScene("Home"); }

void DialogFail::onVideoClick() {
    // Set before the early return below, so that choosing the video also holds back the
    // interstitial.
    isVideoClicked = true;
    if (RemoteConfig::Instance().freePrize_status == 0) {
        // A used lottery costs a video: the button's video behaviour plays it.
        if (PrefManager::isLotteryUsed()) return;
        PrefManager::setLotteryUsed();
        results::setLotteryVideo(adIcon.get(), btnVideo.get(), true);
    }
    results::setActive(hand, false);
    // A free spin takes the same path as a finished video with source "Fail".
    onRewardVideoComplete("Fail");
}

void DialogFail::onRewardVideoComplete(const std::string& from) {
    if (from == "Fail") results::openLottery();
}

}  // namespace douse
