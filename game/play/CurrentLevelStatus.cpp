#include "game/play/CurrentLevelStatus.h"

#include "game/services/LevelStatusEvent.h"

#if __has_include("game/flow/LevelManager.h")
#include "game/flow/LevelManager.h"
#define DOUSE_HAS_LEVEL_MANAGER 1
#endif

namespace douse {

void logCurrentLevelStatus(std::string_view status) {
#ifdef DOUSE_HAS_LEVEL_MANAGER
    LevelStatusEvent::log(LevelManager::sectionIndex, LevelManager::levelIndex, status);
#else
    LevelStatusEvent::log(0, 0, status);
#endif
}

}  // namespace douse
