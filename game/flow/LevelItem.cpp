/*
 * Turns one level index into a list entry and reacts to its tap. At start it reads the current
 * section from LevelManager and the stars from the player data store, so both the index and the
 * section must be set by then. A tap on an open level makes it current and hands over to
 * LevelManager::playGame.
 */
#include "game/flow/LevelItem.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintHelpter.h"
#include "game/ui/DialogController.h"

namespace douse {

void LevelItem::start() {
    const int section = LevelManager::sectionIndex;
    // The number runs on across sections: with 20 levels before this section, index 4 shows as 25.
    if (txt)
        txt->text = LocalizationManager::Instance().getLocalizeString("Level") + " " +
                    std::to_string(LevelManager::getLevelCountBeforeSection(section) + levelIndex + 1);
    // Read once and kept for onClick, so a level unlocked later stays locked in this entry until
    // the list is built again.
    unlocked = LevelManager::isLevelUnlocked(levelIndex);
    if (lockObj) lockObj->setActive(!unlocked);
    if (Button* button = gameObject()->getComponent<Button>()) button->onClick.addListener([this] { onClick(); });
    const int n = PrefManager::getStar(section, levelIndex);
    SpritePtr on = Image::resolveSprite(starOn), off = Image::resolveSprite(starOff);
    // Bounded by both the images present and the three stars a level can have. With n = 2, images
    // 0 and 1 get the full star and image 2 the empty one.
    for (int i = 0; i < static_cast<int>(starItems.size()) && i < 3; ++i)
        if (Image* star = starItems[i].get()) star->sprite = i < n ? on : off;
    const Section& s = LevelManager::getCurrentSection();
    // The range check protects the sceneName lookup in previewPath, which does no checking itself.
    if (shortCut && levelIndex < s.levelCount()) {
        const std::string path = previewPath(s, levelIndex);
        shortCut->overrideSprite = Image::resolveSprite(path);
        // The entry's own sprite (a placeholder) shows instead.
        if (!shortCut->overrideSprite) Log::warning("LevelItem: no level preview \"" + path + "\"");
    }
}

std::string LevelItem::previewPath(const Section& section, int levelIndex) {
    return "LevelConfig/LevelImg/" + section.name + "/" + std::to_string(section.sceneName[levelIndex]);
}

void LevelItem::onClick() {
    // openEdit lets a tap start a level despite its lock.
    if (unlocked || HintHelpter::openEdit) {
        LevelManager::levelIndex = levelIndex;
        LevelManager::playGame();
        return;
    }
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(DialogType::levelUnlockTip, DialogShow::REPLACE_CURRENT, "");
}

}  // namespace douse
