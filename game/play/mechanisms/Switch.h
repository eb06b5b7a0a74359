#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/HandlerList.h"

namespace douse {

class GameObject;
class SwitchBlock;

// A pressure switch: the first body to enter its trigger area (any body, no tag test) retracts
// all its blocks at once, plays the switch sound, leaves an effect where it was and removes
// the switch, so it fires once. Anything else that reacts to it (a MoverSwitch) listens to
// onSwitch, which hears the switch's object just before it goes.
class Switch : public Component {
public:
    std::string particles;  // effect template, may be empty
    std::vector<Ref<SwitchBlock>> switchObjs;
    HandlerList<void(GameObject*)> onSwitch;

    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace douse
