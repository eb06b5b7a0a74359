/*
 * Fills the level list of the current section and its progress labels, then scrolls to where the
 * player is. The work runs as a routine because the entries need a frame to be laid out before
 * their positions can be used for scrolling. Each entry receives only its index; LevelItem reads
 * the rest for itself.
 */
#include "game/flow/LevelController.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelItem.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ListScroll.h"

namespace douse {

void LevelController::start() { Routines::start(this, build()); }

// With 20 levels, an unlock value of 7 gives entry 7. A finished section has the value 20, which
// is no entry, so it gives 19.
int LevelController::scrollTarget(int unlockValue, int levelCount) { return std::min(unlockValue, levelCount - 1); }

Routine LevelController::build() {
    // Must come before the star totals are read: this call builds the catalogue if needed, and the
    // totals are 0 until then.
    const Section& s = LevelManager::getCurrentSection();
    const int unlock = PrefManager::getUnlockLevel(LevelManager::sectionIndex);
    const int count = s.levelCount();
    if (title) title->text = LocalizationManager::Instance().getLocalizeString(s.name);
    if (stars) stars->text = std::to_string(LevelManager::totalStarGeted) + "/" + std::to_string(LevelManager::totalStars);
    if (progressTxt) progressTxt->text = std::to_string(s.starGeted) + "/" + std::to_string(s.totalStars);
    // The casts keep the fraction: 5 of 20 levels gives 0.25, where integer division would give 0.
    if (progressImg) progressImg->fillAmount = static_cast<float>(unlock) / static_cast<float>(count);
    if (levelProgressTxt) levelProgressTxt->text = std::to_string(unlock) + "/" + std::to_string(count);
    Transform* content = scrollView && scrollView->content ? &scrollView->content->transform() : nullptr;
    if (!content) Log::error("LevelController: the scroll list has no content to hold the entries");
    for (int i = 0; content && i < count; ++i) {
        GameObject* entry = Templates::instantiate(levelItemPrefab, {0, 0}, 0.0f, content);
        if (!entry) continue;
        entry->transform().setLocalScale({1, 1});
        // Has to be set before the entry's start() runs, as that derives the number, lock, stars
        // and preview from it.
        if (LevelItem* item = entry->getComponent<LevelItem>()) item->levelIndex = i;
        else Log::error("level entry template \"" + levelItemPrefab + "\" has no LevelItem");
    }
    co_await nextFrame();  // the list lays its entries out

    if (scrollView) ListScroll::scrollTo(*scrollView, scrollTarget(unlock, count));
}

}  // namespace douse
