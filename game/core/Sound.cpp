/*
 * Turns an effect's number into its clip name by position in a table, so the entries must keep the
 * enumeration's order: Sound::star is 3 and names[3] is "star".
 */
#include "game/core/Sound.h"

#include <array>
#include <cstddef>

namespace douse {

const char* soundName(Sound sound) {
    static constexpr std::array<const char*, kSoundCount> names = {
        "boom",  "button", "jumpinwater", "star", "ballon", "popup",  "characterunlock",
        "freeprize", "coins", "hints", "rewardx3", "rain", "redClick", "win",
        "fail",  "bubble", "spring", "Switch", "Catapult", "glass"};
    const auto index = static_cast<int32_t>(sound);
    return index >= 0 && index < kSoundCount ? names[static_cast<std::size_t>(index)] : "";
}

}  // namespace douse
