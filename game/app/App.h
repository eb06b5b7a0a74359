#pragma once
#include "game/app/LaunchOptions.h"

namespace douse {

// Runs the game as the options say: in a window, or headless at a fixed step driven by a
// script. Returns the process exit code (2 for bad input such as a malformed script).
int runApp(const LaunchOptions& options);

}  // namespace douse
