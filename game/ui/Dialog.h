#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/HandlerList.h"
#include "game/ui/DialogType.h"

namespace douse {

class Animator;
class Canvas;

// The base of every pop-up: a scene object with its own canvas, made from a template by the
// scene's DialogController. Its animator (states "Idle", "Show", "Hide"; triggers "show" and
// "hide") runs in real time, because an open dialog pauses the game: the first Show sets the
// time scale to 0 and Close puts back the value it found.
class Dialog : public Component {
public:
    // The show and hide animation; the one on this object when none is configured.
    Ref<Animator> anim;
    // The hide clip: its length is the wait between the "hide" trigger and the destruction.
    std::shared_ptr<const AnimationClip> hidingAnimation;
    HandlerList<void(Dialog*)> onDialogOpened;  // the show animation was triggered
    HandlerList<void(Dialog*)> onDialogClosed;  // Close ran
    HandlerList<void()> onDialogCompleteClosed; // the object is gone
    DialogType dialogType = DialogType::shop;   // set by GetDialog
    bool closeOnBack = true;
    std::string from;          // who opened it, set by GetDialog
    std::string info;          // the state IsIdle read last
    bool showedAnim = false;   // the show animation has been triggered
    float TimeScalePre = 1.0f; // the time scale the first Show found
    bool showCalled = false;

    // Creation: takes the animator of this object when none is configured and finds the hide
    // clip by name in it. Subclasses call the base first.
    void awake() override;
    // Subclasses call the base first.
    void start() override;
    // The back key closes the dialog while it is the current one.
    void update() override;
    virtual void Show();
    virtual void OnBackPressed();
    virtual void Close();
    virtual void DoClose();
    virtual void OnDialogCompleteClosed();

    // Deactivates the object; Show brings it back.
    void Hide();
    // Whether layer 0 of anim is in "Idle" (false without anim).
    bool IsIdle();

    // The canvas whose sorting order places the dialog (on its root or the first below).
    Canvas* canvas() const;
    // Close has run (a second Close does nothing).
    bool isClosed() const { return closed_; }

    // The hide clip named in the template, resolved against anim when the dialog is created.
    std::string hidingAnimationName;

private:
    bool playsPopupSound() const;
    void resolveHidingAnimation();

    bool closed_ = false;
    bool doCloseCalled_ = false;
};

}  // namespace douse
