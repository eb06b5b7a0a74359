#pragma once
#include "game/ui/Dialog.h"

namespace douse {

// The win dialog. For now only the counter the ads service resets.
class DialogWin : public Dialog {
public:
    // Result dialogs (win or fail) shown since an interstitial last reset it.
    static int showTimes;
};

}  // namespace douse
