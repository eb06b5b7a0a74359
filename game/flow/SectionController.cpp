/*
 * Fills the section list once per visit to the screen and scrolls it to where the player
 * continues. start hands build to Routines, and build creates the entries, waits a frame for their
 * layout, scrolls, and then opens the star tip if another screen asked for it through the static
 * flag.
 */
#include "game/flow/SectionController.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Timer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ListScroll.h"
#include "game/flow/SectionItem.h"
#include "game/ui/DialogController.h"

namespace douse {

bool SectionController::showStarUnlockTip = false;

void SectionController::start() { Routines::start(this, build()); }

// The coming-soon entry follows the last section, so its position equals the section count: with 5
// sections, a cleared section 4 gives 5, while an uncleared one stays at 4.
int SectionController::scrollTarget(int c) {
    if (c == LevelManager::getSectionCount() - 1 && LevelManager::isSectionCleared(c)) ++c;
    return c;
}

Routine SectionController::build() {
    LevelManager::init();
    if (stars) stars->text = std::to_string(LevelManager::totalStarGeted) + "/" + std::to_string(LevelManager::totalStars);
    Transform* content = scrollView && scrollView->content ? &scrollView->content->transform() : nullptr;
    if (!content) Log::error("SectionController: the scroll list has no content to hold the entries");
    for (int i = 0; content && i < LevelManager::getSectionCount(); ++i) {
        GameObject* entry = Templates::instantiate(sectionItemPrefab, {0, 0}, 0.0f, content);
        SectionItem* item = entry ? entry->getComponent<SectionItem>() : nullptr;
        // SectionItem::start reads this index for everything it shows, so it must be set before
        // the entry starts.
        if (item) item->sectionIndex = i;
        else if (entry) Log::error("section entry template \"" + sectionItemPrefab + "\" has no SectionItem");
    }
    if (content) Templates::instantiate(sectionItemSoonPrefab, {0, 0}, 0.0f, content);
    co_await nextFrame();  // the list lays its entries out

    const int target = scrollTarget(LevelManager::getContinueSectionIndex());
    if (scrollView) ListScroll::scrollTo(*scrollView, target);
    if (showStarUnlockTip) {
        // The flag is static and outlives the scene, so it is cleared as soon as it is seen;
        // otherwise each later visit would open the tip again.
        showStarUnlockTip = false;
        // The callback captures nothing and looks the dialog controller up when it runs, so it
        // does not depend on this component still being there.
        Timer::delay(kTipDelaySeconds, [] {
            if (DialogController* dialogs = DialogController::instance.get())
                dialogs->ShowDialog(DialogType::starUnlockTip, DialogShow::REPLACE_CURRENT, "");
        });
    }
}

}  // namespace douse
