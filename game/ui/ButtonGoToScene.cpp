#include "game/ui/ButtonGoToScene.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/ui/DialogController.h"

namespace douse {

void ButtonGoToScene::OnClick() {
    if (SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get()) loader->loadScene(scene);
    else Log::error("no scene loader to load \"" + scene + "\"");
}

void ButtonGoToScene::update() {
    if (!acceptKeyBack || !Input::backKeyDown()) return;
    DialogController* dialogs = DialogController::instance.get();
    // A dialog that closed on this same press has claimed it: one press, one action.
    if (dialogs && (dialogs->IsDialogShowing() || !dialogs->claimBackKey())) return;
    OnClick();
}

}  // namespace douse
