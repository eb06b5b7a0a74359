#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickDismiss;
class GameObject;
class Switch;

enum class MoverAction { Start, Stop, Reverse };

// What a switch does to the movers it is wired to: starts them, stops them where they are or
// sends them back the way they came. It fires when its Switch is pressed (the Switch on its own
// object unless `switchObj` names another), or when `trigger`, a tappable piece such as a
// lever, is tapped away. Movers are platforms on waypoints (Move) and spinning gates (CRotate);
// a mover to start is disabled in the scene. A RotateSegment gate can only be started.
class MoverSwitch : public Component {
public:
    Ref<Switch> switchObj;
    Ref<GameObject> trigger;
    MoverAction action = MoverAction::Start;
    std::vector<Ref<GameObject>> movers;

    void start() override;
    void onDestroy() override;
    void onSwitch(GameObject* switchObject);
    void onItemClick(GameObject* obj);
    // Applies the action to every mover.
    void work();

private:
    void act(GameObject& mover);

    Ref<ClickDismiss> clickDismiss_;
    bool fired_ = false;
};

}  // namespace douse
