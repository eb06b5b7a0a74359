#include "game/ui/DialogWin.h"

namespace douse {

int DialogWin::showTimes = 0;

}  // namespace douse
