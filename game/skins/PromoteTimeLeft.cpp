/*
 * Works out how long the skin promotion still runs and formats a number of seconds as a clock
 * text.
 */
#include "game/skins/PromoteTimeLeft.h"

#include <algorithm>
#include <cstdint>

#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/skins/ManStyleManager.h"

namespace douse {
namespace {

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

int promoteSecondsLeft() {
    const int64_t left = static_cast<int64_t>(PrefManager::getManPromoteBeginTime()) + ManStyleManager::timePromote -
                         static_cast<int64_t>(Util::GetCurrentTime());
    // The result stays between -1 and the full length: a clock set back before the start cannot
    // show more than 72 hours, and -1 keeps "over" distinct from the last second, 0.
    return static_cast<int>(std::clamp<int64_t>(left, -1, ManStyleManager::timePromote));
}

std::string promoteTimeLeftText(int seconds) {
    // For 3725 seconds the parts are 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5.
    seconds = std::max(seconds, 0);
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace douse
