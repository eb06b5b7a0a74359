#pragma once
#include "game/ui/Dialog.h"

namespace douse {

// The lottery wheel. For now only the flag the ads service and the daily reward read.
class DialogLottery : public Dialog {
public:
    static bool isShowing;  // a lottery dialog is open
};

}  // namespace douse
