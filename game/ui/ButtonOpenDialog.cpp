/*
 * Asks the scene's controller for a new dialog on each click; without a controller the click only
 * logs an error.
 */
#include "game/ui/ButtonOpenDialog.h"

#include "engine/platform/Log.h"
#include "game/ui/DialogController.h"

namespace douse {

void ButtonOpenDialog::OnClick() {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) {
        Log::error(std::string("no dialog controller to open \"") + dialogTypeName(type) + "\"");
        return;
    }
    dialogs->ShowDialog(type, showType, from);
}

}  // namespace douse
