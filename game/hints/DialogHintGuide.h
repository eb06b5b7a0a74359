#pragma once
#include "engine/scene/Ref.h"
#include "game/ui/Dialog.h"

namespace douse {

class GameObject;

// A small dialog that offers the level's hint: its button closes it and asks the level's
// controller for the hint. Opened by a dialog-opening button of a scene.
class DialogHintGuide : public Dialog {
public:
    Ref<GameObject> hintBtn;  // the offer's button

    void start() override;
    void onHint();
};

}  // namespace douse
