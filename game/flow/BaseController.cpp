/*
 * On awake, makes sure the one object shared by the controllers exists, then starts or stops the
 * background music to match the player's switch.
 */
#include "game/flow/BaseController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"

namespace douse {

Ref<GameObject> BaseController::dontDestroyInstance;

void BaseController::awake() {
    if (!dontDestroyInstance || dontDestroyInstance->isDestroying())
        dontDestroyInstance = Ref<GameObject>(Templates::instantiate(DontDestroy, {0, 0}, 0.0f));
    // This skips only the music; the shared object is already in place.
    if (!enableSound) return;
    if (PrefManager::isBgMusiceEnable()) SoundManager::Instance()->playBg();
    else SoundManager::Instance()->stopBg();
}

}  // namespace douse
