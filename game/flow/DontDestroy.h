#pragma once
#include "engine/scene/Component.h"

namespace douse {

// Keeps its object alive across scene loads from the moment it is created.
class DontDestroy : public Component {
public:
    void awake() override;
};

}  // namespace douse
