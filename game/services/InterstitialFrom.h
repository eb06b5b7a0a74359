#pragma once
#include <cstdint>

namespace douse {

// Why an interstitial was asked for. It does not change what happens.
enum class InterstitialFrom : int32_t { levelFinish = 0, wakeup = 1, reset = 2, levelFail = 3 };

}  // namespace douse
