#pragma once
#include "engine/scene/Component.h"

namespace douse {

// The level's hint recorder and player. For now only its edit mode, which the selection
// screens read: while it is on every section and level opens.
class HintHelpter : public Component {
public:
    static bool openEdit;  // stays on until the game ends once switched on
};

}  // namespace douse
