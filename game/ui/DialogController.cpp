/*
 * Turns a DialogType into a live pop-up and keeps current and the dialogs stack in step as pop-ups
 * come and go. A request runs through GetDialog, which builds the object, then ShowDialog, which
 * deals with the dialog now on top, subscribes to the new one and shows it. The way back starts in
 * Dialog::Close, whose onDialogClosed event reaches OnOneDialogClosed; that removes the entry and
 * sends the dialog beneath through ShowDialog again as SHOW_PREVIOUS.
 */
#include "game/ui/DialogController.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/ui/Dialog.h"

namespace douse {
namespace {

// Added to the top dialog's order, so overlays on overlays keep rising: over order 10 comes 30,
// then 50.
constexpr int kOverCurrentSortingStep = 20;

// Close marks a dialog at once, while its hide animation may still run, so a closing dialog
// already counts as gone.
bool isGone(const Ref<Dialog>& dialog) {
    return !dialog || dialog->isDestroying() || dialog->isClosed();
}

int sortingOrderOf(Dialog& dialog) {
    Canvas* canvas = dialog.canvas();
    return canvas ? canvas->sortingOrder : 0;
}

void setSortingOrder(Dialog& dialog, int order) {
    if (Canvas* canvas = dialog.canvas()) canvas->sortingOrder = order;
    else Log::warning("Dialog " + dialog.gameObject()->path() + " has no canvas to sort");
}

}  // namespace

Ref<DialogController> DialogController::instance;

void DialogController::awake() { instance = Ref<DialogController>(this); }

void DialogController::onDestroy() {
    // A newer controller may have taken over instance already, so only the current holder clears
    // it.
    if (instance.get() == this) instance.reset();
}

Dialog* DialogController::liveCurrent() const {
    Dialog* dialog = current.get();
    return dialog && !dialog->isDestroying() ? dialog : nullptr;
}

Dialog* DialogController::GetDialog(DialogType type, const std::string& from) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(baseDialogs.size()) || baseDialogs[index].empty()) {
        Log::error("DialogController on " + gameObject()->path() + ": no dialog template for \"" +
                   dialogTypeName(type) + "\" (" + std::to_string(index) + ") in baseDialogs");
        return nullptr;
    }
    GameObject* object = Templates::instantiate(baseDialogs[index], transform().position(), transform().rotation());
    if (!object) return nullptr;  // Templates logged why
    Dialog* dialog = object->getComponent<Dialog>();
    if (!dialog) {
        Log::error("Dialog template \"" + baseDialogs[index] + "\" has no Dialog component on its root");
        GameObject::destroy(object);
        return nullptr;
    }
    dialog->dialogType = type;
    dialog->from = from;
    return dialog;
}

void DialogController::ShowDialog(DialogType type) {
    ShowDialog(GetDialog(type, std::string{}), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option, const std::string& from) {
    ShowDialog(GetDialog(type, from), option);
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!dialog) return;
    if (Dialog* top = liveCurrent()) {
        // A second shop over a shop is refused whatever the option.
        if (dialog->dialogType == DialogType::shop && top->dialogType == DialogType::shop) {
            GameObject::destroy(dialog->gameObject());
            return;
        }
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING: GameObject::destroy(dialog->gameObject()); return;
            case DialogShow::REPLACE_CURRENT:
                setSortingOrder(*dialog, sortingOrderOf(*top));
                // Closing comes before the new dialog's Show so that the time scale is restored
                // first: with a lone dialog over a game at 1, the new one saves 1 and not the
                // paused 0.
                top->Close();
                break;
            // The hidden dialog stays on the stack and does not restore the time scale, so the
            // game remains paused.
            case DialogShow::STACK: top->Hide(); break;
            case DialogShow::SHOW_PREVIOUS:
                current = Ref<Dialog>(dialog);
                dialog->Show();
                if (!onDialogsOpened.empty()) onDialogsOpened.invoke();
                return;
            case DialogShow::OVER_CURRENT: setSortingOrder(*dialog, sortingOrderOf(*top) + kOverCurrentSortingStep); break;
        }
    } else {
        current = Ref<Dialog>(dialog);
        // OnOneDialogClosed arrives here with current cleared. The dialog is already on the stack
        // with its handlers, and going on would add both a second time.
        if (option == DialogShow::SHOW_PREVIOUS) {
            dialog->Show();
            if (!onDialogsOpened.empty()) onDialogsOpened.invoke();
            return;
        }
    }
    current = Ref<Dialog>(dialog);
    // Through a weak handle: a dialog may still be closed after its scene's controller is gone.
    Ref<DialogController> self = refAs<DialogController>();
    // Subscribed before Show, which may invoke onDialogOpened at once.
    dialog->onDialogOpened.add(Handler<void(Dialog*)>::callable([self](Dialog* d) {
        if (DialogController* c = self.get()) c->OnOneDialogOpened(d);
    }));
    dialog->onDialogClosed.add(Handler<void(Dialog*)>::callable([self](Dialog* d) {
        if (DialogController* c = self.get()) c->OnOneDialogClosed(d);
    }));
    dialogs.emplace_back(dialog);
    dialog->Show();
    if (!onDialogsOpened.empty()) onDialogsOpened.invoke();
}

void DialogController::CloseCurrentDialog() {
    if (Dialog* top = liveCurrent()) top->Close();
}

void DialogController::CloseDialog(DialogType type) {
    if (Dialog* top = liveCurrent(); top && top->dialogType == type) top->Close();
}

bool DialogController::IsDialogShowing() const { return liveCurrent() != nullptr; }

bool DialogController::IsDialogShowing(DialogType type) const { return isTopDialog(type); }

bool DialogController::isTopDialog(DialogType type) const {
    Dialog* top = liveCurrent();
    return top && top->dialogType == type;
}

void DialogController::OnOneDialogOpened(Dialog*) {}

bool DialogController::dropClosedFromTop() {
    bool dropped = false;
    // Stops at the first live entry. With A open, B closed under C, and C just erased, B is
    // dropped and A stays.
    while (!dialogs.empty() && isGone(dialogs.back())) {
        dialogs.pop_back();
        dropped = true;
    }
    return dropped;
}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
    // A dialog closed beneath another keeps its entry for now; dropClosedFromTop removes it once
    // it is uncovered.
    if (!dialog || dialog != current.get()) return;
    current.reset();
    // The closed dialog is the top; taken out by identity so a stray entry above it cannot be
    // popped in its place.
    auto it = std::find_if(dialogs.rbegin(), dialogs.rend(), [dialog](const Ref<Dialog>& d) { return d.get() == dialog; });
    // A reverse iterator's base() lies one past its element, hence the step: in [A, B] with B
    // found, std::next(it).base() points at B.
    if (it != dialogs.rend()) dialogs.erase(std::next(it).base());
    const bool dropped = dropClosedFromTop();
    if (dialogs.empty()) {
        if (!onDialogsClosed.empty()) onDialogsClosed.invoke();
        return;
    }
    Dialog* previous = dialogs.back().get();
    // An overlay shown over the previous dialog never hid it; but when the one it lay over is
    // gone, the dialog now on top may have been hidden by a stacked show and needs showing.
    if (dialog->dialogType == DialogType::Loading && !dropped) {
        current = Ref<Dialog>(previous);
        return;
    }
    // Show reactivates the dialog; its showCalled flag prevents a second popup sound and keeps the
    // time scale it saved first.
    ShowDialog(previous, DialogShow::SHOW_PREVIOUS);
}

bool DialogController::claimBackKey() {
    const int64_t frame = Time::frameCount();
    // Asking uses up the press, so callers check their other conditions first. In frame 500 the
    // first call stores 500 and wins, later calls fail, and frame 501 starts afresh.
    if (frame == backKeyFrame_) return false;
    backKeyFrame_ = frame;
    return true;
}

void showOverCurrent(DialogType type, const std::string& from) {
    if (DialogController* dialogs = DialogController::instance.get()) dialogs->ShowDialog(type, DialogShow::OVER_CURRENT, from);
}

}  // namespace douse
