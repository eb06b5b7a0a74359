/*
 * Runs the screen after a won level. awake joins the scene loader, the reward video event and the
 * coin unlock message, and onDestroy leaves the same three. start wires the buttons, picks a
 * decoration and launches showResult, which stores the result and then paces stars and buttons
 * with real-time waits. The lottery button's pulse runs beside it, restarted by a timer. A free
 * lottery click and a finished video both end in onRewardVideoComplete.
 */
#include "game/ui/results/DialogWin.h"

#include <algorithm>
#include <random>

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/LevelManager.h"
#include "game/play/GameController.h"
#include "game/play/LevelResult.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/results/ResultAds.h"

namespace douse {
namespace {

// A fixed seed: the same run of the game shows the same decorations.
std::mt19937& effectPicker() {
    // Built on first use and kept between dialogs, so the next dialog continues the sequence
    // instead of repeating the first pick.
    static std::mt19937 picker(20240521u);
    return picker;
}

}  // namespace

int DialogWin::showTimes = 0;

void DialogWin::awake() {
    Dialog::awake();
    closeBeforeLoad_.bind(this);
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(handler(this, &DialogWin::onRewardVideoComplete));
    MessageManager::instance().Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this, &DialogWin::onPromoteManCoinUnlock);
}

void DialogWin::onDestroy() {
    closeBeforeLoad_.unbind();
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogWin::onRewardVideoComplete));
    MessageManager::instance().Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this, &DialogWin::onPromoteManCoinUnlock);
}

void DialogWin::start() {
    Dialog::start();
    results::onClick(nextBtn, this, &DialogWin::onNext);
    results::onClick(retryBtn, this, &DialogWin::onRetry);
    results::onClick(levelBtn, this, &DialogWin::onLevel);
    results::onClick(homeBtn, this, &DialogWin::onHome);
    results::onClick(videoBtn, this, &DialogWin::onVideoClick);
    showOneEffect();
    // DialogFail adds to the same count and sets it back to 0 when it asks for an interstitial;
    // this dialog only adds.
    ++showTimes;
    ResultAds::get().showBanner();
    Routines::start(this, showResult());
    SoundManager::Instance()->playSound(Sound::win);
}

void DialogWin::showOneEffect() {
    const int n = static_cast<int>(manEffects.size());
    if (n == 0) return;
    // The last decoration belongs to the promoted skin: only once it is unlocked.
    const int last = PrefManager::isPromoteManUnlocked() ? n - 1 : n - 2;
    shownEffect_ = last < 0 ? -1 : std::uniform_int_distribution<int>(0, last)(effectPicker());
    // Each entry is set, on or off, so one left active in the template does not show beside the
    // pick.
    for (int i = 0; i < n; ++i) results::setActive(manEffects[i], i == shownEffect_);
}

void DialogWin::storeResult() {
    const int section = LevelManager::sectionIndex;
    const int level = LevelManager::levelIndex;
    // Usually stored when the level was won; a better star count (a collect-star video) is
    // stored here. A worse replay never lowers the best result.
    LevelResult::store(section, level, GameController::starCount);
    // The messages follow the changes returned here, not the store just made, so a result stored
    // earlier can still be announced.
    const LevelResult::Changes changes = LevelResult::takeUnannounced(section, level);
    if (changes.firstPass) MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    if (changes.betterStars) MessageManager::instance().Publish(Event::STARS_UPDATE, section);
}

Routine DialogWin::showResult() {
    if (Text* t = title.get()) t->text = results::levelTitle();
    results::setLotteryVideo(adIcon.get(), btnVideo.get(), results::lotteryNeedsVideo());
    // The store comes before the star total is read for its text further down.
    storeResult();
    hideButtons();
    if (Text* t = starCountTxt.get()) t->text = results::starTotalText();

    // The smaller number wins: three stars earned with two elements run the loop twice, which
    // keeps the index in range.
    const int earned = std::min<int>(GameController::starCount, static_cast<int>(stars.size()));
    for (int i = 0; i < earned; ++i) {
        SoundManager::Instance()->playSound(Sound::star);
        // A missing element still gets its sound and its waits, so the pace stays at 0.3 s a star.
        if (GameObject* star = stars[i].get()) {
            star->setActive(true);
            // Starts from nothing, then grows to 1.4 and settles at 1.
            star->transform().setLocalScale({0, 0});
        }
        co_await results::scaleTo(stars[i], 1.4f, 0.2f);
        co_await results::scaleTo(stars[i], 1.0f, 0.1f);
    }

    if (PrefManager::getLevelPassed() > 3) ResultAds::get().showAdapterInterstitial();
    std::vector<Ref<GameObject>> lottery{videoBtn};
    co_await results::popIn(std::move(lottery));

    if (!PrefManager::isWinHandShowed()) {
        results::setActive(hand, true);
        PrefManager::setWinHandShowed();
    }
    // Started only after the pop-in has ended, since both scale the lottery button and would work
    // against each other.
    startPulse();
    co_await realSeconds(1.0f);

    // Just one of the two skin buttons pops in; the other stays hidden from hideButtons. The offer
    // needs both a positive show count and a skin to promote.
    const bool promote = PrefManager::getManPromoteShowCount() > 0 && ManStyleManager::isHaveManPromote();
    std::vector<Ref<GameObject>> skinAndGold{promote ? promoteBtn : manBtn, timeGold};
    co_await results::popIn(std::move(skinAndGold));
    co_await realSeconds(0.2f);
    std::vector<Ref<GameObject>> resultButtons{nextBtn, retryBtn, levelBtn, homeBtn};
    co_await results::popIn(std::move(resultButtons));
}

// Everything popIn brings back later is switched off here, along with whichever skin button is not
// chosen.
void DialogWin::hideButtons() {
    for (const Ref<GameObject>* element : {&timeGold, &videoBtn, &retryBtn, &nextBtn, &levelBtn, &homeBtn, &manBtn, &promoteBtn})
        results::setActive(*element, false);
}

void DialogWin::startPulse() { Routines::start(this, pulse()); }

// One beat takes 0.1 + 0.1 + 0.067 s, then the timer waits 2 s, so beats start about 2.27 s apart.
// The timer has the dialog as its owner.
Routine DialogWin::pulse() {
    co_await results::scaleTo(videoBtn, 0.8f, 0.1f);
    co_await results::scaleTo(videoBtn, 1.1f, 0.1f);
    co_await results::scaleTo(videoBtn, 1.0f, 0.067f);
    Timer::delay(2.0f, [this] { startPulse(); }, this, TimeMode::Real);
}

void DialogWin::onNext() { LevelManager::playNext(); }
void DialogWin::OnBackPressed() { onNext(); }
void DialogWin::onRetry() { LevelManager::playGame(); }
void DialogWin::onLevel() { results::loadScene("Level"); }
void DialogWin::onHome() { results::loadScene("Home"); }

// With freePrize_status 0, the first click marks the lottery used and opens it free, while later
// clicks return and wait for the video event. With another status, each click opens it and marks
// nothing.
void DialogWin::onVideoClick() {
    if (RemoteConfig::Instance().freePrize_status == 0) {
        // A used lottery costs a video: the button's video behaviour plays it.
        if (PrefManager::isLotteryUsed()) return;
        PrefManager::setLotteryUsed();
        results::setLotteryVideo(adIcon.get(), btnVideo.get(), true);
    }
    results::setActive(hand, false);
    onRewardVideoComplete("Win");
}

void DialogWin::onRewardVideoComplete(const std::string& from) {
    if (from == "Win") results::openLottery();
    else if (from == "Promote_manUI") onPromoteManCoinUnlock();
}

// Swaps the offer for the normal skins button, whether the skin was unlocked by video or by coins.
void DialogWin::onPromoteManCoinUnlock() {
    results::setActive(promoteBtn, false);
    results::setActive(manBtn, true);
}

}  // namespace douse
