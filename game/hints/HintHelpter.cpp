#include "game/hints/HintHelpter.h"

namespace douse {

bool HintHelpter::openEdit = false;

}  // namespace douse
