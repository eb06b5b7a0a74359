/*
 * Reads the loaded scene's man and retry object into the three flags; one that is not found leaves
 * its flags false, so such a scene counts as undecided.
 */
#include "game/tools/LevelOutcome.h"

#include "engine/scene/GameObject.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"

namespace douse {

LevelOutcome LevelOutcome::current() {
    LevelOutcome o;
    Man* man = GameObject::findObjectOfType<Man>();
    auto* controller = GameObject::findObjectOfType<GameController>();
    o.won = man && man->state() == Man::State::Doused;
    o.exploded = man && man->state() == Man::State::Exploded;
    o.retryShown = controller && controller->failTry && controller->failTry->activeSelf();
    return o;
}

}  // namespace douse
