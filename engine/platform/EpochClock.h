#pragma once

namespace douse {

// The device's local wall-clock time: seconds since 1970-01-01 00:00:00 as read on a local
// clock, i.e. the UTC epoch plus the local UTC offset. Game rules such as daily rewards count
// local days from it.
//
// System mode reads the real clock. Manual mode (tests, headless runs) holds a value that only
// changes through setNow and advance, so runs are repeatable. Safe to call from any thread.
class EpochClock {
public:
    static double nowSeconds();
    // Switches to manual mode at epochSeconds (local time).
    static void setNow(double epochSeconds);
    // Moves the clock forward (or back, if negative). In manual mode it moves the held value;
    // in system mode it adds an offset to the real clock.
    static void advance(double seconds);
    // Back to the real clock, with no offset.
    static void useSystemClock();
    static bool isManual();

    // The real clock in local epoch seconds, ignoring manual mode and offsets.
    static double systemNowSeconds();
};

}  // namespace douse
