#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;

// The base of every scene controller. The first controller of a run creates the persistent
// object (the scene loader and its cover) from the DontDestroy template; every controller with
// enableSound switches the background music to the player's setting.
class BaseController : public Component {
public:
    std::string DontDestroy = "DontDestroy";  // template of the persistent object
    static Ref<GameObject> dontDestroyInstance;
    bool enableSound = true;

    // Subclasses that extend it call this first.
    void awake() override;
};

}  // namespace douse
