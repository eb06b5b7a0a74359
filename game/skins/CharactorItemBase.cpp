/*
 * Keeps one tile's look in step with the saved skins. The state is derived from ownership and the
 * worn id, then applied to the overlays and background and remembered, and a tap branches on that
 * remembered state. The tile listens for skin changes from awake until onDestroy. Its manID must
 * be set before start, which loads the thumbnail and the first state from it.
 */
#include "game/skins/CharactorItemBase.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/hints/HintHelpter.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

CharactorItemBase::State CharactorItemBase::stateOf(const std::string& manID) {
    // Ownership is tested first, so a worn id that is not owned still counts as Locked.
    if (!ManStyleManager::isOwned(manID)) return State::Locked;
    return ManStyleManager::instance().manID == manID ? State::Worn : State::Owned;
}

void CharactorItemBase::awake() {
    if (Image* image = gameObject()->getComponent<Image>()) bg = Ref<Image>(image);
    MessageManager::instance().Subscribe(Event::MAN_CHANGE, this, &CharactorItemBase::onManSelected);
}

void CharactorItemBase::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::MAN_CHANGE, this, &CharactorItemBase::onManSelected);
}

void CharactorItemBase::start() {
    if (Image* thumbnail = manImg.get()) {
        thumbnail->sprite = ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, manID);
        thumbnail->spritePath.clear();
    }
    onManSelected();
    if (Button* button = gameObject()->getComponent<Button>()) button->onClick.addListener([this] { onClick(); });
}

void CharactorItemBase::onManSelected() { show(stateOf(manID)); }

void CharactorItemBase::show(State state) {
    shown_ = state;
    results::setActive(lockedObj, state == State::Locked);
    results::setActive(unlockedObj, state == State::Owned);
    results::setActive(inUseObj, state == State::Worn);
    (state == State::Worn ? inUse : state == State::Owned ? unlocked : normal).showIn(bg.get());
}

void CharactorItemBase::onClick() {
    if (shown_ != State::Locked) {
        SoundManager::Instance()->playSound(Sound::button);
        ManStyleManager::instance().changeManStyle(manID);  // MAN_CHANGE refreshes every tile
        return;
    }
    // This branch skips both canClickUnlock and unlock, so even a coin tile is unlocked without
    // payment.
    if (HintHelpter::openEdit) {
        SoundManager::Instance()->playSound(Sound::button);
        PrefManager::unlockMan(manID);
        DialogManUnlock::unlockManID = manID;
        showOverCurrent(DialogType::manUnlock, "");
    } else {
        // The permission check precedes the sound, which keeps ignored taps silent.
        if (!canClickUnlock()) return;
        SoundManager::Instance()->playSound(Sound::button);
        if (!unlock()) return;
    }
    // Unlocking does not wear the skin: the tile turns Owned, and the next tap wears it.
    show(State::Owned);
}

}  // namespace douse
