#pragma once
#include <iosfwd>

namespace douse {

class Engine;

// Replays every level of the catalogue headlessly: once with its solution recording (it must
// win) and once without a tap (it must not). Prints one line per level and a last line
// "N passed, M failed". Returns the number of levels that failed.
int validateLevels(Engine& engine, std::ostream& out);

}  // namespace douse
