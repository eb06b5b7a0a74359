#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace douse {

// Every pop-up the game knows. The value indexes a scene's DialogController::baseDialogs.
enum class DialogType : int32_t {
    shop = 0,
    Loading = 1,
    win = 2,
    lose = 3,
    pause = 4,
    starUnlockTip = 5,
    setting = 6,
    videoLoading = 7,
    noInternet = 8,
    dailyReward = 9,
    lottery = 10,
    manUnlock = 11,
    charactor = 12,
    collectStar = 13,
    levelUnlockTip = 14,
    hintGuide = 15,
    hintDes = 16,
    limitedSkin = 17,
    lotteryTripple = 18,
    adBreaker = 19,
};

constexpr int kDialogTypeCount = 20;

// The value's name as written here ("Loading", "lotteryTripple"); "" outside the enumeration.
const char* dialogTypeName(DialogType type);
// The type of a name, for scene files.
std::optional<DialogType> dialogTypeFromName(std::string_view name);

}  // namespace douse
