/*
 * Pairs the given status with LevelManager's static section and level indices, read at call time.
 */
#include "game/play/CurrentLevelStatus.h"

#include "game/flow/LevelManager.h"
#include "game/services/LevelStatusEvent.h"

namespace douse {

void logCurrentLevelStatus(std::string_view status) {
    LevelStatusEvent::log(LevelManager::sectionIndex, LevelManager::levelIndex, status);
}

}  // namespace douse
