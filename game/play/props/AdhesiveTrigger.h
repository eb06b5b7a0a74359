#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickDismiss;
class GameObject;

// Holds a body (a glue drop, a hanging weight) until a given object is tapped away, then
// makes its Rigidbody2D dynamic so it falls.
class AdhesiveTrigger : public Component {
public:
    Ref<GameObject> trigger;

    void onItemClick(GameObject* obj);

    void start() override;
    void onDestroy() override;

private:
    Ref<ClickDismiss> clickDismiss_;
};

}  // namespace douse
