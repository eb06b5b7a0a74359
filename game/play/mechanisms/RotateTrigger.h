#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickDismiss;
class CRotate;
class GameObject;

// Starts a spinner (a CRotate disabled in the scene) when the given tappable object is tapped
// away. Listens to the scene's ClickDismiss from its start.
class RotateTrigger : public Component {
public:
    Ref<GameObject> trigger;
    Ref<CRotate> rotate;

    void start() override;
    void onDestroy() override;
    void onItemClick(GameObject* obj);
    void work();

private:
    Ref<ClickDismiss> clickDismiss_;
};

}  // namespace douse
