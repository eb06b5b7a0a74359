#pragma once
#include "engine/scene/Component.h"

namespace douse {

// The first scene's component: after a short pause it moves on to the loading scene.
class Splash : public Component {
public:
    static constexpr float kDelaySeconds = 1.5f;

    void start() override;
    // Loads "Splash" (the loading scene) directly: the covered loader does not exist yet.
    void goLoading();
};

}  // namespace douse
