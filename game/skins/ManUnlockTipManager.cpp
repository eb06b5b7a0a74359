#include "game/skins/ManUnlockTipManager.h"

namespace douse {

ManUnlockTipManager& ManUnlockTipManager::instance() {
    static ManUnlockTipManager manager;
    return manager;
}

bool ManUnlockTipManager::showManUnlockTip() {
    // Nothing queues tips until the skin unlock flow is in the game: the queue is empty.
    return !queue_.empty();
}

}  // namespace douse
