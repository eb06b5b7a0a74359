#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/HandlerList.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"

namespace douse {

class Dialog;

// The scene's dialogs: makes them from the scene's templates by DialogType, keeps the open ones
// on a stack (bottom to top) and brings the one beneath back when the top one closes.
// Every caller goes through DialogController::instance.
class DialogController : public Component {
public:
    // The controller of the newest scene; set when it is created, cleared when it is destroyed.
    static Ref<DialogController> instance;

    Ref<Dialog> current;                   // the top dialog, or none
    std::vector<std::string> baseDialogs;  // template paths, indexed by DialogType value
    HandlerList<void()> onDialogsOpened;   // after every show the controller performs
    HandlerList<void()> onDialogsClosed;   // the last dialog on the stack closed
    std::vector<Ref<Dialog>> dialogs;      // the open dialogs, bottom to top

    // A new dialog from baseDialogs[type] at the controller's position and rotation, not yet
    // shown. Null (and an error in the log) when the scene has no usable template for it.
    Dialog* GetDialog(DialogType type, const std::string& from);
    void ShowDialog(DialogType type);
    void ShowDialog(DialogType type, DialogShow option, const std::string& from);
    void ShowDialog(Dialog* dialog, DialogShow option);
    void CloseCurrentDialog();
    // Closes the current dialog only when it is of this type.
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const;
    bool IsDialogShowing(DialogType type) const;
    bool isTopDialog(DialogType type) const;
    void OnOneDialogOpened(Dialog* dialog);
    void OnOneDialogClosed(Dialog* dialog);

    // True for the first caller in a frame: one back press closes one dialog.
    bool claimBackKey();

    void awake() override;
    void onDestroy() override;

private:
    Dialog* liveCurrent() const;
    // Drops entries from the top of the stack that are gone or already closed (a dialog closed
    // while another lay over it); true when any was dropped.
    bool dropClosedFromTop();

    int64_t backKeyFrame_ = -1;
};

// Shows a new dialog of this type over the current one through the scene's controller (a
// scene without one shows nothing).
void showOverCurrent(DialogType type, const std::string& from);

}  // namespace douse
