/*
 * Lists the picture paths that the covered loader decodes ahead of a selection screen; section
 * paths come from the helper SectionItem itself uses, so both name the same resource.
 */
#include "game/flow/SelectionPictures.h"

#include "game/flow/LevelItem.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SectionItem.h"

namespace douse {

std::vector<std::string> selectionPictures(const std::string& sceneName) {
    std::vector<std::string> paths;
    if (sceneName == "Section") {
        for (int s = 0; s < LevelManager::getSectionCount(); ++s) paths.push_back(SectionItem::picturePath(LevelManager::getSection(s)));
    } else if (sceneName == "Level" && LevelManager::getSectionCount() > 0) {
        const Section& section = LevelManager::getCurrentSection();
        for (int l = 0; l < section.levelCount(); ++l) paths.push_back(LevelItem::previewPath(section, l));
    }
    return paths;
}

}  // namespace douse
