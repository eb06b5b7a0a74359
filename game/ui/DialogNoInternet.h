#pragma once
#include "game/ui/Dialog.h"

namespace douse {

// "No internet connection": a message that closes by its button or the back key.
class DialogNoInternet : public Dialog {};

}  // namespace douse
