#pragma once
#include <string>

namespace douse {

// Seconds left of the skin promotion (it may be negative once over): the promotion's start plus
// its length minus now, by the epoch clock.
int promoteSecondsLeft();

// "72:00:00", "01:02:05": hours, minutes and seconds, each at least two digits. Negative
// values show as "00:00:00".
std::string promoteTimeLeftText(int seconds);

}  // namespace douse
