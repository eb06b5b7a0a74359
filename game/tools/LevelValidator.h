#pragma once
#include <iosfwd>
#include <string>

#include "game/tools/WorkerPool.h"

namespace douse {

class Engine;

// Replays every level of the catalogue headlessly: once with its solution recording (it must
// win, unless a solution script proves the level), once with its solution script when it has
// one (it must win 3 stars and tap what the recording taps) and once without a tap (it must
// not win); the objects every level needs and the recording's indices are checked too. Prints
// one line per level in catalogue order and a last line "N passed, M failed", whether the
// levels run here or spread over worker processes; how long it took and how much game time it
// played go to `timing`. Returns the number that failed.
int validateLevels(Engine& engine, std::ostream& out, std::ostream& timing, const WorkerSetup& workers);

// A worker's side of validateLevels: checks the level a job names and answers with its verdict.
std::string validateLevelJob(Engine& engine, const std::string& job);

}  // namespace douse
