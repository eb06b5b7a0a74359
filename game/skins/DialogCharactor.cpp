/*
 * Builds the skin gallery when it opens: the owned ids are read, moved to the front of the order,
 * and turned into one tile each from the template of their unlock type. A tile receives its id and
 * value here and afterwards refreshes itself on MAN_CHANGE. The banner goes away either when a
 * video with this dialog's tag completes, which grants the skin here, or when
 * MAN_PROMOTE_COIN_UNLOCK reports that it was gained another way.
 */
#include "game/skins/DialogCharactor.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/services/AdsManager.h"
#include "game/skins/CharactorItemBase.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

void DialogCharactor::awake() {
    Dialog::awake();
    if (AdsManager* ads = AdsManager::Instance())
        ads->onRewardVideoComplete.add(handler(this, &DialogCharactor::onRewardVideoComplete));
    MessageManager::instance().Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this, &DialogCharactor::onPromoteManCoinUnlock);
}

void DialogCharactor::onDestroy() {
    // Teardown asks for an existing manager and skips the removal when there is none.
    if (AdsManager* ads = AdsManager::existingInstance())
        ads->onRewardVideoComplete.remove(handler(this, &DialogCharactor::onRewardVideoComplete));
    MessageManager::instance().Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this, &DialogCharactor::onPromoteManCoinUnlock);
}

void DialogCharactor::start() {
    Dialog::start();
    Canvas* own = canvas();
    const int baseOrder = own ? own->sortingOrder : 0;
    ManStyleManager& skins = ManStyleManager::instance();
    if (ManConfig* promoted = skins.getPromoteMan()) DialogManUnlock::redeal(promoteMan.get(), baseOrder, promoted->manID);
    // The man's parts draw at baseOrder + 1 plus their own order, so this canvas covers parts with
    // an own order up to 7: at base 10 those reach 18, and the canvas is at 19.
    if (Canvas* top = topCanvas.get()) top->sortingOrder = baseOrder + 9;
    // This list must be filled before reOrderMan, which looks the ids up in it.
    unlockMans = PrefManager::getUnlockedMan();
    results::setActive(promoteObj, ManStyleManager::isHaveManPromote());
    std::vector<std::string> manOrder = skins.getManOrder();
    reOrderMan(manOrder);
    createTiles(manOrder);
    results::onClick(coinBtn, this, &DialogCharactor::onCoinClick);
}

void DialogCharactor::reOrderMan(std::vector<std::string>& manOrder) const {
    auto owned = [this](const std::string& id) {
        return std::find(unlockMans.begin(), unlockMans.end(), id) != unlockMans.end();
    };
    // With the order 1, 2, 3, 4 and skins 2 and 4 owned, the result is 2, 4, 1, 3.
    std::stable_partition(manOrder.begin(), manOrder.end(), owned);
}

int DialogCharactor::prefabIndexFor(int unlockType) {
    // TYPE_PROMOTE is 5, just outside the range, so it gets the coin template, as does an unknown
    // or negative type.
    return unlockType >= 0 && unlockType < kTileKinds ? unlockType : ManConfig::TYPE_COIN;
}

void DialogCharactor::createTiles(const std::vector<std::string>& manOrder) {
    Transform* holder = parent ? &parent->transform() : nullptr;
    if (!holder) {
        Log::error("DialogCharactor: no parent to hold the skin tiles");
        return;
    }
    const std::map<std::string, ManConfig> catalogue = ManStyleManager::instance().getManConfig();
    for (const std::string& id : manOrder) {
        auto entry = catalogue.find(id);
        // An id without a catalogue entry gets no tile, and the others still follow.
        if (entry == catalogue.end()) continue;
        const size_t kind = static_cast<size_t>(prefabIndexFor(entry->second.unlockType));
        if (kind >= itemPrefabs.size() || itemPrefabs[kind].empty()) {
            Log::error("DialogCharactor: no tile template for unlock type " + std::to_string(kind));
            continue;
        }
        GameObject* tile = Templates::instantiate(itemPrefabs[kind], {0, 0}, 0.0f, holder);
        if (!tile) continue;
        tile->transform().setLocalScale({1, 1});
        tile->setName("skin" + id);  // scripts and dumps find a skin's tile by its id
        CharactorItemBase* item = tile->getComponent<CharactorItemBase>();
        if (!item) {
            Log::error("DialogCharactor: tile template \"" + itemPrefabs[kind] + "\" has no skin tile");
            continue;
        }
        // The tile's start reads both values, so they have to be in place before it runs.
        item->manID = id;
        item->unlockValue = entry->second.unlockValue;
    }
}

void DialogCharactor::onRewardVideoComplete(const std::string& from) {
    // The same event reports videos started elsewhere, such as the limited offer's, so the tag
    // decides whose reward it is.
    if (from != kVideoTag) return;
    ManConfig* promoted = ManStyleManager::instance().getPromoteMan();
    if (!promoted) return;
    const std::string id = promoted->manID;
    PrefManager::unlockMan(id);
    PrefManager::setPromoteManUnlocked();
    // The id is set before the dialog opens, because the dialog reads it at its start.
    DialogManUnlock::unlockManID = id;
    showOverCurrent(DialogType::manUnlock, "");
    results::setActive(promoteObj, false);
    // The worn skin is unchanged here, but this event makes each tile read its state again, so the
    // new skin's tile turns to owned. It must follow unlockMan.
    MessageManager::instance().Publish(Event::MAN_CHANGE);
}

void DialogCharactor::onPromoteManCoinUnlock() { results::setActive(promoteObj, false); }

void DialogCharactor::onCoinClick() { showOverCurrent(DialogType::shop, "click"); }

}  // namespace douse
