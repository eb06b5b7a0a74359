#include "game/ui/DialogLottery.h"

namespace douse {

bool DialogLottery::isShowing = false;

}  // namespace douse
