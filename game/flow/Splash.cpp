/*
 * Waits out a fixed pause after the first scene starts, then loads the next one uncovered.
 */
#include "game/flow/Splash.h"

#include "engine/scene/SceneManager.h"
#include "engine/time/Timer.h"

namespace douse {

void Splash::start() { Timer::delay(kDelaySeconds, [this] { goLoading(); }, this); }

void Splash::goLoading() { SceneManager::instance().loadScene("Splash"); }

}  // namespace douse
