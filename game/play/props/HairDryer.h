#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class ClickDismiss;
class GameObject;

// A hair dryer that starts blowing when a given object is tapped away. Its blowing area
// (effect, an inactive object with a trigger and an AreaEffector2D) and its visible air stream
// (particle) are switched on together.
class HairDryer : public Component {
public:
    Ref<GameObject> effect;
    Ref<GameObject> particle;
    Ref<GameObject> trigger;

    void work();
    void stop();
    void onItemClick(GameObject* obj);

    void start() override;
    void onDestroy() override;

private:
    Ref<ClickDismiss> clickDismiss_;
};

}  // namespace douse
