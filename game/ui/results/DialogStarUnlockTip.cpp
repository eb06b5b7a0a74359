/*
 * Writes the star count that opens a section; with -1 and a continue section of 4, it takes
 * section 5.
 */
#include "game/ui/results/DialogStarUnlockTip.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"

namespace douse {

void DialogStarUnlockTip::start() {
    Dialog::start();
    if (sectionIndex == -1) sectionIndex = LevelManager::getContinueSectionIndex() + 1;
    if (unlockStar) unlockStar->text = std::to_string(LevelManager::getSection(sectionIndex).unlockStarCount);
}

}  // namespace douse
