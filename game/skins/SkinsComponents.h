#pragma once

namespace douse {

// Registers the skin components: the parts' skins, the men in dialogs and screens, the unlock
// tips and the two skin dialogs.
void registerSkinsComponents();

}  // namespace douse
