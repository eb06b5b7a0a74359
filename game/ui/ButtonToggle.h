#pragma once
#include "engine/scene/Ref.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/SpriteField.h"

namespace douse {

class GameObject;
class Image;

// A two-state button: each click flips isOn, shows `on` or `off` in the image on its object and
// then calls onToggle (which does nothing here).
class ButtonToggle : public ButtonBase {
public:
    SpriteField on, off;
    bool isOn = true;
    Ref<Image> img;  // the image on this object, found when the button starts

    // Subclasses that extend it call this first.
    void start() override;
    void OnClick() override;
    // What a click does, for callers other than the button.
    void Toggle();

    bool IsOn() const { return isOn; }
    // Sets the state and its sprite without calling onToggle (nothing is stored).
    void setIsOn(bool value);

protected:
    virtual void onToggle() {}
    void showState();
};

// Whether the object carries a toggle behaviour, which then owns its clicks: a dialog binds its
// own switch handler only to a plain button.
bool hasToggleBehaviour(const GameObject* object);

}  // namespace douse
