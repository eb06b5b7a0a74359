/*
 * Turns a click on the object's button into a ShowDialog call on the current scene's controller,
 * optionally followed by a timed close.
 */
#include "game/ui/DialogDemoButton.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timer.h"
#include "engine/ui/Button.h"
#include "game/ui/DialogController.h"

namespace douse {

void DialogDemoButton::start() {
    // The listener holds a Ref instead of this, so a click that arrives after the component is
    // gone does nothing.
    if (auto* button = gameObject()->getComponent<Button>()) button->onClick.addListener([self = refAs<DialogDemoButton>()] {
            if (DialogDemoButton* b = self.get()) b->open();
        });
}

void DialogDemoButton::open() {
    DialogController* controller = DialogController::instance.get();
    if (!controller) {
        Log::error("DialogDemoButton on " + gameObject()->path() + ": the scene has no DialogController");
        return;
    }
    controller->ShowDialog(type, showType, from);
    // The type is copied and the controller looked up again when the timer fires, since the one
    // used to open the dialog may be gone by then.
    if (closeAfter > 0.0f)
        Timer::delay(closeAfter, [type = type] {
            if (DialogController* c = DialogController::instance.get()) c->CloseDialog(type);
        }, this, TimeMode::Real);
}

}  // namespace douse
