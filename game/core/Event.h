#pragma once
#include <cstdint>

namespace douse {

// The events of the bus; a value indexes the bus's table. STARS_UPDATE carries the section
// index (int); every other event carries nothing.
enum class Event : int32_t {
    STARS_UPDATE = 0,
    COIN_UPDATE = 1,
    HINT_UPDATE = 2,
    MAN_CHANGE = 3,
    NEW_LEVEL_PASSED = 4,
    MAN_PROMOTE_COIN_UNLOCK = 5,
    MAX = 6,  // the number of events, never published
};

// "STARS_UPDATE", ...; "Event(n)" for a value outside the table.
const char* eventName(Event event);

}  // namespace douse
