#pragma once
#include "engine/scene/Ref.h"
#include "game/ui/Dialog.h"

namespace douse {

class Text;

// Tells how many stars open a locked section. The opener may set sectionIndex between GetDialog
// and ShowDialog; left at -1 it names the section after the one the player continues in.
class DialogStarUnlockTip : public Dialog {
public:
    Ref<Text> unlockStar;
    int sectionIndex = -1;

    void start() override;
};

}  // namespace douse
