/*
 * Shows one section of the catalogue as a list entry and handles a tap on it. start reads
 * sectionIndex once, fills the optional parts that are set, and keeps the lock state for
 * onItemClick. A tap then leads either to the covered load of the level list or to the dialog
 * about missing stars.
 */
#include "game/flow/SectionItem.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/hints/HintHelpter.h"
#include "game/ui/DialogController.h"
#include "game/ui/results/DialogStarUnlockTip.h"

namespace douse {

void SectionItem::start() {
    if (Button* button = gameObject()->getComponent<Button>()) button->onClick.addListener([this] { onItemClick(); });
    const Section& s = LevelManager::getSection(sectionIndex);
    if (title) title->text = LocalizationManager::Instance().getLocalizeString(s.name);
    if (sectionImg) {
        const std::string path = picturePath(s);
        sectionImg->overrideSprite = Image::resolveSprite(path);
        // The entry's own sprite (a placeholder) shows instead.
        if (!sectionImg->overrideSprite) Log::warning("SectionItem: no section picture \"" + path + "\"");
    }
    // Levels are numbered through all sections, from 1: with 20 levels before this section and 15
    // in it, the text is "21-35".
    const int before = LevelManager::getLevelCountBeforeSection(sectionIndex);
    if (levelIndex) levelIndex->text = std::to_string(before + 1) + "-" + std::to_string(before + s.levelCount());
    if (progress) progress->text = std::to_string(s.starGeted) + "/" + std::to_string(s.totalStars);
    // The lock state is taken once here and not refreshed, so a tap acts on the same state that
    // the lock picture shows.
    unlocked = LevelManager::isSectionUnlocked(sectionIndex);
    if (lockObj) lockObj->setActive(!unlocked);
    if (unlockTip && !unlocked)
        unlockTip->text = LocalizationManager::Instance().getLocalizeStringFormat("STARS_NEEDED", s.unlockStarCount);
    if (cleared) cleared->setActive(unlocked && LevelManager::isSectionCleared(sectionIndex));
}

std::string SectionItem::picturePath(const Section& section) { return "LevelConfig/SectionImg/" + section.name; }

void SectionItem::onItemClick() {
    // Edit mode opens locked sections too. The choice is stored before loadScene, because
    // loadScene at once asks for the pictures of the current section.
    if (unlocked || HintHelpter::openEdit) {
        LevelManager::sectionIndex = sectionIndex;
        if (SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get()) loader->loadScene("Level");
        return;
    }
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) return;
    Dialog* dialog = dialogs->GetDialog(DialogType::starUnlockTip, "");
    // The section is handed over before the dialog is shown. The cast gives null for a dialog of
    // another type, which is then shown without it.
    if (auto* tip = dynamic_cast<DialogStarUnlockTip*>(dialog)) tip->sectionIndex = sectionIndex;
    dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
}

}  // namespace douse
