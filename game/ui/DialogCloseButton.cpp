/*
 * Binds a button's click to the Close of the dialog above it and unbinds it on destruction. The
 * dialog is looked up once at start, then checked again on each click.
 */
#include "game/ui/DialogCloseButton.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/Dialog.h"

namespace douse {

void DialogCloseButton::start() {
    auto* button = gameObject()->getComponent<Button>();
    dialog_ = Ref<Dialog>(gameObject()->getComponentInParent<Dialog>());
    if (!button) return;
    if (!dialog_) {
        Log::warning("DialogCloseButton on " + gameObject()->path() + " is not inside a dialog");
        return;
    }
    listener_ = button->onClick.addListener([this] {
        if (Dialog* dialog = dialog_.get()) dialog->Close();
    });
}

void DialogCloseButton::onDestroy() {
    // listener_ is still 0 when start returned early, so nothing is removed.
    if (auto* button = gameObject()->getComponent<Button>(); button && listener_) button->onClick.removeListener(listener_);
}

}  // namespace douse
