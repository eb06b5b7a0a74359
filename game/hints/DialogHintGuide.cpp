/*
 * Connects the dialog's hint button to the level's controller, so that a tap closes the offer and
 * starts the hint.
 */
#include "game/hints/DialogHintGuide.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/play/GameController.h"

namespace douse {

void DialogHintGuide::start() {
    Dialog::start();
    GameObject* button = hintBtn.get();
    Button* click = button ? button->getComponent<Button>() : nullptr;
    if (!click) {
        Log::error("DialogHintGuide on " + gameObject()->path() + ": hintBtn is not a button; the offer cannot be taken");
        return;
    }
    // The listener holds a reference instead of a bare pointer and looks it up at each tap, so a
    // tap does nothing once the dialog is gone.
    click->onClick.addListener([self = refAs<DialogHintGuide>()] {
        if (DialogHintGuide* dialog = self.get()) dialog->onHint();
    });
}

void DialogHintGuide::onHint() {
    Close();
    if (GameController* level = GameObject::findObjectOfType<GameController>()) level->onHint();
    else Log::warning("DialogHintGuide: no level here to play a hint in");
}

}  // namespace douse
