#pragma once
#include <cstdint>

namespace douse {

// The game's clock: the device's local time since 1970-01-01 00:00:00, truncated toward zero.
// Local wall-clock time, not UTC, so changing the device's time or zone moves it. Every stored
// timestamp and every "today" of the game comes from here.
class Util {
public:
    static int32_t GetCurrentTime();        // whole seconds
    static int32_t GetCurrentTimeInDays();  // whole days
    static double GetCurrentTimeInDouble(); // seconds with fraction
    static int64_t GetCurrentTimeInMills(); // milliseconds
};

}  // namespace douse
