/*
 * Converts the seconds of fuse burnt, which Man reports through updateTime, into the star count,
 * meter, time text and spark position. At start it shows the state for zero seconds burnt and then
 * picks at most one opening dialog. Outcomes arrive as calls: ManHead reports a win and Man a
 * failure, and both switch off the detector and the retry prompt before a delayed result dialog. A
 * win is saved before that delay. The static starCount is rewritten on each time update, and
 * storeWin saves whatever it holds at that moment.
 */
#include "game/play/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/Timer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/services/AdsManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/skins/ManStyleManager.h"
#include "game/hints/HintHelpter.h"
#include "game/play/CurrentLevelStatus.h"
#include "game/play/FailDetector.h"
#include "game/play/LevelResult.h"
#include "game/play/Man.h"
#include "game/play/StarTable.h"
#include "game/play/TimeLimit.h"
#include "game/services/AdsControl.h"
#include "game/services/RemoteConfig.h"
#include "game/skins/ManUnlockTipManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"

namespace douse {
namespace {

FailDetector* activeDetector() { return GameObject::findObjectOfType<FailDetector>(); }

// The spark and its end sit on the level screen's interface (same parent and anchors there)
// or in the world.
Vec2 sparkPosition(GameObject& obj) {
    if (auto* rect = obj.getComponent<RectTransform>()) return rect->anchoredPosition();
    return obj.transform().position();
}

void setSparkPosition(GameObject& obj, Vec2 p) {
    if (auto* rect = obj.getComponent<RectTransform>()) rect->setAnchoredPosition(p);
    else obj.transform().setPosition(p);
}

}  // namespace

int GameController::starCount = 0;

// The level begins with the detector's object inactive; this controller switches it off but does
// not switch it on.
void GameController::awake() {
    BaseController::awake();
    if (auto* detector = activeDetector()) detector->gameObject()->setActive(false);
}

void GameController::start() {
    // A last-show time of 0 is replaced by the current time, so time since the last interstitial
    // is measured from this level start and not from zero.
    if (auto* ads = AdsManager::Instance(); ads && ads->lastInterstitialShowTime == 0)
        ads->lastInterstitialShowTime = Util::GetCurrentTime();
    timeLimit_ = Ref<TimeLimit>(GameObject::findObjectOfType<TimeLimit>());
    timeLimitTotal_ = timeLimit_ ? timeLimit_->total() : 0.0f;
    man_ = Ref<Man>(GameObject::findObjectOfType<Man>());
    // Must be read before setTimeUsed below, which moves the spark between this point and
    // sparkEnd.
    if (spark) sparkInitPos = sparkPosition(*spark);
    if (!timeLimit_ || !man_) Log::error("level scene without a TimeLimit or a Man: the level cannot be played");
    setTimeUsed(0);
    showStartDialog();
}

// The checks run in order of priority, and one that opens its dialog ends the search, so two start
// dialogs do not compete for the screen. The hint explanation comes last and is marked as shown
// once its turn has come.
void GameController::showStartDialog() {
    if (showPromoteMan()) return;
    if (ManUnlockTipManager* tips = ManUnlockTipManager::instance.get(); tips && tips->showManUnlockTip()) return;
    if (PrefManager::getLevelPassed() >= 2 && DialogDailyReward::isShouldShow()) {
        openDialog(DialogType::dailyReward, DialogShow::OVER_CURRENT);
        return;
    }
    auto* hint = GameObject::findObjectOfType<HintHelpter>();
    if (hint && hint->isInHint && !PrefManager::isHintDesShowed()) {
        PrefManager::setHintDesShowed();
        openDialog(DialogType::hintDes, DialogShow::OVER_CURRENT);
    }
}

bool GameController::showPromoteMan() {
    if (!ManStyleManager::isHaveManPromote()) return false;
    // A running level number across sections, counted from zero: with 20 levels before this
    // section and levelIndex 4 it is 24.
    int g = LevelManager::getLevelCountBeforeSection(LevelManager::sectionIndex) + LevelManager::levelIndex;
    const auto& levels = RemoteConfig::Instance().promote_man_level;
    int shown = PrefManager::getManPromoteShowCount();
    // Offers are made in list order, because an entry's index must equal the number already shown.
    // With levels {5, 12} and one offer shown, level 5 no longer matches, while level 12 does and
    // raises the count to 2.
    for (size_t i = 0; i < levels.size(); ++i) {
        // The offer counts as shown only once it is on screen.
        if (levels[i] == g && static_cast<int>(i) == shown) {
            if (!openDialog(DialogType::limitedSkin, DialogShow::OVER_CURRENT, "Auto")) return false;
            PrefManager::setManPromoteShowCount(shown + 1);
            return true;
        }
    }
    return false;
}

void GameController::updateTime(float t) { setTimeUsed(t); }

// The one place that turns burnt time into what the screen shows. It runs from start with 0 and
// then on each step of Man's countdown tween, so anything set here is overwritten by the next step
// while the fuse burns.
void GameController::setTimeUsed(float t) {
    _timeUsed = t;
    // Rounded up, so 9.2 seconds left reads 10 and 0 appears only when the whole limit is used.
    if (auto* text = timeLeft.get())
        text->text = LocalizationManager::Instance().getLocalizeStringFormat(
            "time", static_cast<int>(std::ceil(timeLimitTotal_ - t)));
    TimeLimit* limit = timeLimit_.get();
    StarState state = limit ? starStateAt(t, limit->Time1, limit->Time2, limit->Time3) : StarState{};
    starCount = state.stars;
    // The clamp keeps the meter within its range and the spark between its two end points.
    float fill = std::clamp(state.fill, 0.0f, 1.0f);
    if (auto* meter = progress.get()) meter->fillAmount = fill;
    // Lights the stars from the front of the list: a count of 2 shows indices 0 and 1 and hides
    // the rest.
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].get()) star->setActive(static_cast<int>(i) < starCount);
    if (spark && sparkEnd) {
        Vec2 end = sparkPosition(*sparkEnd);
        // Fill 1 leaves the spark at its starting point and fill 0 puts it on sparkEnd; at 0.25 it
        // is a quarter of the way back from the end to the start.
        setSparkPosition(*spark, end + (sparkInitPos - end) * fill);
    }
}

// Shared by win, fail and skip: once the outcome is settled, neither the detector nor the retry
// prompt should stay active while the result dialog is pending.
void GameController::stopDetectorAndRetry() {
    if (auto* detector = activeDetector()) detector->gameObject()->setActive(false);
    if (failTry) failTry->setActive(false);
}

void GameController::settleSpark() {
    GameObject* obj = spark.get();
    if (!obj) return;
    // The animator goes off before the pose is reset, since a running one could write its own
    // scale and rotation over these values.
    if (auto* animator = obj->getComponent<Animator>()) animator->setEnabled(false);
    obj->transform().setLocalScale({1, 1});
    obj->transform().setLocalRotation(0);
}

// Man::onWin comes first because it stops the countdown tween; after that no further time update
// can change the star count that storeWin saves.
void GameController::onLevelComplete() {
    if (auto* m = man_.get()) m->onWin();
    settleSpark();
    storeWin();
    stopDetectorAndRetry();
    Timer::delay(kResultDelay, [this] {
        int shown = PrefManager::getCollectStarShowCount();
        // The collect-star dialog takes the place of the win dialog for a win below three stars,
        // up to a remotely configured number of times. With a limit of 3 and 2 shown, a two-star
        // win opens it and stores 3; the next win gets the win dialog.
        if (shown < RemoteConfig::Instance().collectStarShowCount && starCount < 3) {
            PrefManager::setCollectStarShowCount(shown + 1);
            openDialog(DialogType::collectStar, DialogShow::REPLACE_CURRENT);
        } else {
            openDialog(DialogType::win, DialogShow::REPLACE_CURRENT);
        }
    }, this);
}

// On disk at once: the result dialog that also stores it opens only after a delay.
void GameController::storeWin() { LevelResult::store(LevelManager::sectionIndex, LevelManager::levelIndex, starCount); }

void GameController::onFail() {
    stopDetectorAndRetry();
    Timer::delay(kResultDelay, [this] { openDialog(DialogType::lose, DialogShow::REPLACE_CURRENT); }, this);
}

void GameController::onSkip() {
    logCurrentLevelStatus("skip");
    // Puts play back to normal speed in case the skip was chosen while time was stopped or slowed.
    Time::setTimeScale(1);
    if (auto* m = man_.get()) m->onWin();
    settleSpark();
    stopDetectorAndRetry();
    // Set after the tween has been stopped, which would otherwise recompute the count, and before
    // storeWin, which saves it.
    starCount = 3;
    storeWin();
    Timer::delay(kSkipDelay, [this] { openDialog(DialogType::win, DialogShow::REPLACE_CURRENT); }, this);
}

void GameController::onReset() {
    logCurrentLevelStatus("reset");
    auto& prefs = PreferenceStore::instance();
    // The count is 0 or 1 between restarts; anything else in the save reads as 1.
    int count = PrefManager::getIntInRange(kResetCountKey, 0, 0, 1) + 1;
    // Every second restart asks for an interstitial: a stored 0 becomes 1 without one, then 1
    // becomes 2, which stores 0 and requests it. The count is kept in the preferences, so it
    // carries over from level to level.
    if (count >= 2) {
        prefs.setInt(kResetCountKey, 0);
        if (AdsControl* ads = AdsControl::Instance()) ads->showInterstitial();
    } else {
        prefs.setInt(kResetCountKey, count);
    }
    LevelManager::playGame();
}

void GameController::update() {
    if (!Input::backKeyDown()) return;
    DialogController* dialogs = DialogController::instance.get();
    // A dialog that closed on this same press has claimed it: one press, one action.
    if (!dialogs || dialogs->IsDialogShowing() || !dialogs->claimBackKey()) return;
    // A press during the scene cover's animation is dropped, so the pause dialog does not open in
    // the middle of a transition.
    if (SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get(); loader && loader->isAnimating) return;
    onMenu();
}

void GameController::onMenu() { openDialog(DialogType::pause, DialogShow::REPLACE_CURRENT); }

bool GameController::canHint() { return LevelManager::sectionIndex != 0 || LevelManager::levelIndex != 0; }

void GameController::onHint() {
    if (!canHint()) return;
    logCurrentLevelStatus("hint");
    PrefManager::setHintUsed();
    if (auto* hint = GameObject::findObjectOfType<HintHelpter>()) hint->onHint();
}

void GameController::onFailDetected() {
    if (failTry) failTry->setActive(true);
}

// The result tells the caller whether the dialog really came up; showPromoteMan relies on it to
// leave its count unchanged after a failure.
bool GameController::openDialog(DialogType type, DialogShow option, const char* from) {
    auto* dialogs = DialogController::instance.get();
    if (!dialogs) {
        Log::error("no DialogController in the level scene");
        return false;
    }
    auto* dialog = dialogs->GetDialog(type, from);
    if (!dialog) return false;
    dialogs->ShowDialog(dialog, option);
    return true;
}

}  // namespace douse
