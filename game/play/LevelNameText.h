#pragma once
#include "engine/scene/Component.h"

namespace douse {

// Shows the current level's name ("Level 12", localised) in the Text on its object.
class LevelNameText : public Component {
public:
    void start() override;
};

}  // namespace douse
