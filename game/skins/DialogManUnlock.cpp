/*
 * Announces a gained skin and, when it came from levels or videos, the progress toward the next
 * one. The start dresses the man and then picks a layout: the progress path hides the buttons,
 * waits, fills the bar and brings the buttons back, while the other path shrinks the panel around
 * the unused slot. The openers must set unlockManID, and unlockFrom and nextMan where they apply,
 * before start runs. The dressing helper is static because the gallery and the limited offer use
 * it too.
 */
#include "game/skins/DialogManUnlock.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "engine/time/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/skins/ManDressing.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

std::string DialogManUnlock::unlockManID;

void DialogManUnlock::start() {
    Dialog::start();
    Canvas* own = canvas();
    baseOrder = own ? own->sortingOrder : 0;
    redeal(man.get(), baseOrder, unlockManID);
    results::onClick(useNowBtn, this, &DialogManUnlock::onUseNow);
    // Both conditions are needed, since showProgress dereferences nextMan.
    if (unlockFrom != FROM_OTHER && nextMan) showNextMan();
    else closeProgressSlot();
    SoundManager::Instance()->playSound(Sound::characterunlock);
}

void DialogManUnlock::redeal(GameObject* obj, int baseOrder, const std::string& manID) {
    // The extra 1 lifts the man above the dialog's own canvas; a null object is skipped.
    if (obj) dressMan(*obj, baseOrder + 1, manID);
}

void DialogManUnlock::onUseNow() {
    ManStyleManager::instance().changeManStyle(unlockManID);
    Close();
}

void DialogManUnlock::closeProgressSlot() {
    RectTransform* slot = levelDesc ? levelDesc->getComponent<RectTransform>() : nullptr;
    Transform* panel = slot ? slot->transform().parent() : nullptr;
    RectTransform* panelRect = panel ? panel->gameObject().getComponent<RectTransform>() : nullptr;
    if (!panelRect) return;
    // The panel loses the slot's height and stays centred: what is centred above the slot moves
    // down half of it, what is centred below moves up half. Edge-anchored parts (the title) ride
    // on the panel's edges.
    const float height = slot->sizeDelta().y;
    // The slot's position is read before the loop because the slot is itself a child of the panel
    // and may be moved by it.
    const float slotY = slot->anchoredPosition().y;
    panelRect->setSizeDelta(panelRect->sizeDelta() - Vec2{0.0f, height});
    for (const auto& child : panel->children()) {
        RectTransform* r = child->getComponent<RectTransform>();
        if (!r || r->anchorMin().y != 0.5f || r->anchorMax().y != 0.5f) continue;
        Vec2 at = r->anchoredPosition();
        // With a slot 100 high at -50, a child at 80 moves to 30 and one at -150 to -100, so the
        // gap between them shrinks by exactly 100.
        at.y += at.y > slotY ? -height / 2 : height / 2;
        r->setAnchoredPosition(at);
    }
}

void DialogManUnlock::showNextMan() {
    results::setActive(useNowBtn, false);
    results::setActive(latterBtn, false);
    // The panel's data is gathered when the delay ends, so the count is read then.
    Timer::delay(kProgressDelay, [this] { Routines::start(this, showProgress(progressPanel())); }, this, TimeMode::Real);
}

DialogManUnlock::ProgressPanel DialogManUnlock::progressPanel() const {
    // Whatever is not FROM_LEVEL gets the video panel; start has already ruled out FROM_OTHER.
    if (unlockFrom == FROM_LEVEL)
        return {levelDesc, levelManShortCut, levelDescTxt, levelProgressImg, levelProgressTxt, "level_unlock_man_des",
                PrefManager::getLevelPassed()};
    return {videoDesc, videoManShortCut, videoDescTxt, videoProgressImg, videoProgressTxt, "video_unlock_man_des",
            PrefManager::getVideoWatchedCount()};
}

Routine DialogManUnlock::showProgress(ProgressPanel p) {
    // A local copy keeps the entry steady across the waits below.
    const ManConfig next = *nextMan;
    if (Image* shortcut = p.shortcut.get())
        shortcut->sprite = ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, next.manID);
    if (Text* description = p.description.get())
        description->text = LocalizationManager::Instance().getLocalizeStringFormat(p.descriptionKey, next.unlockValue);
    if (Text* counter = p.counter.get()) counter->text = std::to_string(p.count) + "/" + std::to_string(next.unlockValue);
    // The bar is emptied before the panel appears, so it is seen filling from zero.
    if (Image* bar = p.bar.get()) bar->fillAmount = 0;
    // Named first: g++ 12 cannot build a braced list inside co_await.
    std::vector<Ref<GameObject>> panel{p.panel};
    co_await results::popIn(std::move(panel));
    co_await realSeconds(0.3f);
    // Beyond 1 the bar is simply full: it fills at the same pace and stops there.
    const float fill = next.unlockValue > 0 ? static_cast<float>(p.count) / static_cast<float>(next.unlockValue) : 1.0f;
    const float shown = std::clamp(fill, 0.0f, 1.0f);
    Ref<Image> bar = p.bar;
    // The fill amount doubles as the duration in seconds, so 3 of 10 fills to 0.3 in 0.3 seconds.
    // The wait below is then 0.8 seconds, which leaves half a second after the bar stops.
    Tweens::to(0.0f, shown, shown, [bar](float value) {
        if (Image* image = bar.get()) image->fillAmount = value;
    }).setEase(Ease::Linear).setRealTime();
    co_await realSeconds(shown + 0.5f);
    // The buttons hidden by showNextMan return only here, once the progress has been shown.
    std::vector<Ref<GameObject>> buttons{useNowBtn, latterBtn};
    co_await results::popIn(std::move(buttons));
}

}  // namespace douse
