/*
 * Turns the button's state into a payment and then a replay or skip of the level. updateStatus
 * gathers the facts, lets hintStatusFor choose the state and paints it; onHint acts on that stored
 * state, so it has to be refreshed when the stock changes. The free, stock and video routes all
 * end in startHint, the video one only through its reward callback. The static hintUsed outlives
 * the scene reload, while asked_ belongs to this one button.
 */
#include "game/hints/HintUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/hints/Hint.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/UiEffect.h"
#include "game/play/GameController.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/ButtonVideo.h"

namespace douse {
namespace {

using TagHandler = Handler<void(std::string)>;

// degrees is the angle to end at, not a change: going from 30 to -30 covers 60 degrees in 0.1 s,
// the same 600 degrees per second as the 30-degree turns in 0.05 s.
struct ShakeTurn {
    float degrees, seconds;
};
// The picture rocks about its centre: 30 degrees, -30, 30, upright.
constexpr ShakeTurn kShakeTurns[] = {{30, 0.05f}, {-30, 0.1f}, {30, 0.1f}, {0, 0.05f}};

void setShown(const Ref<GameObject>& element, bool shown) {
    if (GameObject* obj = element.get()) obj->setActive(shown);
}

}  // namespace

bool HintUI::hintUsed = false;

void HintUI::awake() {
    if (AdsManager* ads = AdsManager::Instance()) ads->onRewardVideoComplete.add(TagHandler(this, &HintUI::onRewardVideoComplete));
    MessageManager::instance().Subscribe(Event::HINT_UPDATE, this, &HintUI::updateStatus);
}

// Undoes both registrations of awake with the same object and method, so that neither event calls
// into a destroyed button.
void HintUI::onDestroy() {
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(TagHandler(this, &HintUI::onRewardVideoComplete));
    MessageManager::instance().Unsubscribe(Event::HINT_UPDATE, this, &HintUI::updateStatus);
}

void HintUI::start() {
    GameController* level = controller.get();
    if (!level) Log::error("HintUI on " + gameObject()->path() + ": no GameController; the button does nothing");
    if (level && !level->canHint()) {
        // The first level teaches with its own hand and has no hint to give.
        gameObject()->setActive(false);
        return;
    }
    // The listener keeps a Ref and resolves it at each click instead of holding a bare pointer to
    // this component.
    if (Button* button = gameObject()->getComponent<Button>())
        button->onClick.addListener([self = refAs<HintUI>()] {
            if (HintUI* ui = self.get()) ui->onHint();
        });
    // Has to come before updateStatus, which would otherwise judge the new level by the hint taken
    // in the previous one.
    if (LevelManager::sameLevelCount == 0) hintUsed = false;
    // The picture is saved before the first updateStatus, because showStatus overwrites the
    // image's sprite and path.
    if (Image* img = hintImg.get()) {
        img->activeSprite();  // resolves the scene's picture, to bring it back after a skip
        hintSp_ = img->sprite;
        hintSpPath_ = img->spritePath;
    }
    updateStatus();
    // Runs after updateStatus because the choice of attention depends on the status.
    startAttention();
}

void HintUI::updateStatus() {
    HintButtonFacts facts;
    facts.sameLevelCount = LevelManager::sameLevelCount;
    facts.hintUsed = hintUsed;
    facts.levelsPassed = PrefManager::getLevelPassed();
    facts.hintFreeLevel = RemoteConfig::Instance().hint_free_level;
    facts.stock = PrefManager::getHintCount();
    status = hintStatusFor(facts);
    showStatus();
}

void HintUI::showStatus() {
    const bool skip = status == HintStatus::skip;
    if (Image* img = hintImg.get()) {
        img->sprite = skip ? skipSp : hintSp_;
        img->spritePath = skip ? skipSpPath : hintSpPath_;
        if (skip) img->setNativeSize();
    }
    if (Text* label = hintTxt.get()) label->text = LocalizationManager::Instance().getLocalizeString(skip ? "SKIP" : "HINT");
    // The three tests exclude one another, so at most one badge is visible, and none in the skip
    // state. setShown passes over a badge the scene does not have.
    setShown(hintFree, status == HintStatus::free);
    setShown(hintVideo, status == HintStatus::video);
    setShown(hintNum, status == HintStatus::stock);
}

void HintUI::startAttention() {
    auto* helper = GameObject::findObjectOfType<HintHelpter>();
    attention_ = hintAttentionFor(LevelManager::sameLevelCount, helper && helper->isInHint, status,
                                  PrefManager::getLevelPassed(), RemoteConfig::Instance().hint_hand_level_max);
    if (attention_ == HintAttention::shake) shake();
    else if (attention_ == HintAttention::hand) setShown(hintUseHand, true);
}

bool HintUI::isBusy() const {
    SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get();
    // asked_ is never cleared in this class: once the button has started a hint or skip, it
    // refuses taps for the rest of its life, and the next scene's button begins anew.
    return asked_ || (loader && loader->isAnimating);
}

void HintUI::onHint() {
    GameController* level = controller.get();
    if (!level) return;
    if (HintHelpter::openEdit) {
        level->onHint();  // recording levels: every tap replays, nothing is spent
        return;
    }
    if (isBusy()) return;
    switch (status) {
        case HintStatus::skip:
            asked_ = true;
            level->onSkip();
            return;
        case HintStatus::free:
            hintUsed = true;
            startHint();
            return;
        case HintStatus::video:
            // asked_ stays false until the reward arrives, so a video that fails or is abandoned
            // leaves the button usable.
            onVideoHint();
            return;
        case HintStatus::stock:
            Hint::updateHint(-1, kSpendSource);
            // This refresh comes before hintUsed is set, so it shows the new stock with the status
            // still computed from the flag as it stood before the tap.
            updateStatus();
            hintUsed = true;
            startHint();
            return;
    }
}

void HintUI::startHint() {
    asked_ = true;
    if (GameController* level = controller.get()) level->onHint();
}

void HintUI::onVideoHint() { showRewardVideoOrTellWhy(kVideoTag); }

void HintUI::onRewardVideoComplete(std::string from) {
    // Rewards for other tags reach this handler too and must not start a hint.
    if (from != kVideoTag) return;
    hintUsed = true;  // the video paid for this one hint; the stock stays as it is
    startHint();
}

void HintUI::shake() { Routines::start(this, shakeOnce()); }

// Shrinks, swells and settles the button, then rocks its picture. Each wait equals the length of
// the tween before it, so the steps follow one another without overlap; tweens and waits both use
// real time and stay in step whatever the game's time scale. A run takes 0.267 s of scaling and
// 0.3 s of turning.
Routine HintUI::shakeOnce() {
    Transform& button = transform();
    Tweens::scale(button, {0.8f, 0.8f}, 0.1f).setRealTime();
    co_await realSeconds(0.1f);
    Tweens::scale(button, {1.2f, 1.2f}, 0.1f).setRealTime();
    if (Image* img = hintImg.get())
        spawnEffectOver(hintImgPartical, *img->gameObject(), canvasSortingOrderAbove(*gameObject()) + 1);
    co_await realSeconds(0.1f);
    Tweens::scale(button, {1, 1}, 0.067f).setRealTime();
    co_await realSeconds(0.067f);
    for (const ShakeTurn& turn : kShakeTurns) {
        if (Image* img = hintImg.get()) Tweens::rotateLocal(img->transform(), turn.degrees, turn.seconds).setRealTime();
        co_await realSeconds(turn.seconds);
    }
    // The delay counts from the end of a run, so at normal speed runs begin about 3.567 s apart.
    Timer::delay(kShakeRepeatSeconds, [this] { shake(); }, this);
}

}  // namespace douse
