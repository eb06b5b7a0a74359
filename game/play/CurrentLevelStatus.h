#pragma once
#include <string_view>

namespace douse {

// Logs the level status event for the level being played now (the catalogue's current
// section and level).
void logCurrentLevelStatus(std::string_view status);

}  // namespace douse
