#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
class Rigidbody2D;

// Releases a kinematic body (makes it dynamic, so it falls) when a body tagged
// "trigger_dynamic", or one of the listed objects, enters this object's trigger area. Anything
// else is ignored; a released body stays dynamic.
class SetDynamic : public Component {
public:
    static constexpr const char* kReleaseTag = "trigger_dynamic";

    std::vector<Ref<GameObject>> trigger;
    Ref<Rigidbody2D> rb;

    void onTriggerEnter2D(Collider2D& other) override;
    bool isTrigger(const GameObject* obj) const;
};

}  // namespace douse
