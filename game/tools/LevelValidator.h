#pragma once
#include <iosfwd>

namespace douse {

class Engine;

// Replays every level of the catalogue headlessly: once with its solution recording (it must
// win, unless a solution script proves the level), once with its solution script when it has
// one (it must win 3 stars and tap what the recording taps) and once without a tap (it must
// not win); the objects every level needs and the recording's indices are checked too. Prints
// one line per level and a last line "N passed, M failed". Returns the number that failed.
int validateLevels(Engine& engine, std::ostream& out);

}  // namespace douse
