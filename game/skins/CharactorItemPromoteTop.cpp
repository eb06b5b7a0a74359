/*
 * Fills the promotion banner once from the promoted skin, then counts the remaining seconds down
 * and deactivates the banner's own object.
 */
#include "game/skins/CharactorItemPromoteTop.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skins/ManStyleManager.h"
#include "game/skins/PromoteTimeLeft.h"

namespace douse {

void CharactorItemPromoteTop::start() {
    ManStyleManager& skins = ManStyleManager::instance();
    // The entry is copied, so the banner keeps its own data.
    if (ManConfig* promoted = skins.getPromoteMan()) man = *promoted;
    if (man) {
        if (Image* thumbnail = shortCut.get()) {
            thumbnail->sprite = skins.getSkinSprite(ManStyleManager::MAN_SHORTCUT, man->manID);
            thumbnail->spritePath.clear();
        }
        if (Text* t = price.get()) t->text = std::to_string(man->unlockValue);
    }
    timeLeftValue = promoteSecondsLeft();
    Routines::start(this, countDown());
}

Routine CharactorItemPromoteTop::countDown() {
    if (Text* t = timeLeft.get()) t->text = promoteTimeLeftText(timeLeftValue);
    // Zero is shown for a full second: starting at 2, the text shows 2, 1 and 0, and the banner
    // goes after three seconds. A negative start hides it without waiting.
    while (timeLeftValue >= 0) {
        co_await realSeconds(1.0f);
        if (--timeLeftValue < 0) break;
        if (Text* t = timeLeft.get()) t->text = promoteTimeLeftText(timeLeftValue);
    }
    gameObject()->setActive(false);  // the promotion is over
}

}  // namespace douse
