#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace douse {

class GameObject;

// A body part of the man that hangs on a joint. When its joint breaks it comes loose one frame
// later, together with the parts that hang on it.
class ManBodyItem : public Component {
public:
    std::vector<Ref<GameObject>> hingeConnectToMe;

    void onJointBreak2D(Joint2D& joint) override;

    // Removes the surface material of every collider on the object (friction back to default).
    static void removeMaterial(GameObject& part);

protected:
    Routine addForce();
};

}  // namespace douse
