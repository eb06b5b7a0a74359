/*
 * Converts dialog types to names and back through one table, where a name's position is its enum
 * value.
 */
#include "game/ui/DialogType.h"

#include <array>
#include <cstddef>

namespace douse {
namespace {

// The order must follow DialogType: "dailyReward" sits at index 9, as in the enum. Too few names
// would still compile and leave null pointers at the end, which the lookup by name can't compare.
constexpr std::array<const char*, kDialogTypeCount> kNames = {
    "shop",        "Loading",  "win",       "lose",        "pause",          "starUnlockTip", "setting",
    "videoLoading", "noInternet", "dailyReward", "lottery", "manUnlock",     "charactor",     "collectStar",
    "levelUnlockTip", "hintGuide", "hintDes", "limitedSkin", "lotteryTripple", "adBreaker"};

}  // namespace

const char* dialogTypeName(DialogType type) {
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < kDialogTypeCount ? kNames[static_cast<std::size_t>(index)] : "";
}

std::optional<DialogType> dialogTypeFromName(std::string_view name) {
    // The match is exact, including case: "Loading" is found, "loading" is not. The empty string
    // that dialogTypeName() gives for a bad value also yields nullopt.
    for (int i = 0; i < kDialogTypeCount; ++i)
        if (name == kNames[static_cast<std::size_t>(i)]) return static_cast<DialogType>(i);
    return std::nullopt;
}

}  // namespace douse
