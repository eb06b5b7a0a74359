#pragma once
#include "game/ui/Dialog.h"

namespace douse {

// "The video is loading": a message that closes by its button or the back key.
class DialogVideoLoading : public Dialog {};

}  // namespace douse
