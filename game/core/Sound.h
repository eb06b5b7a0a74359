#pragma once
#include <cstdint>

namespace douse {

// The game's sound effects. Each one's clip is "Audio/" + its name as written here.
enum class Sound : int32_t {
    boom = 0,             // the man exploding
    button = 1,           // a sounding button, a skin gallery item
    jumpinwater = 2,      // a body entering water
    star = 3,             // a star appearing in the win dialog
    ballon = 4,           // a balloon popping or being tapped away
    popup = 5,            // a dialog opening
    characterunlock = 6,  // the skin unlock dialog
    freeprize = 7,        // the lottery wheel starting to spin
    coins = 8,            // the coin balance growing
    hints = 9,            // the hint stock growing
    rewardx3 = 10,        // the tripled lottery prize
    rain = 11,            // water reaching the man's head
    redClick = 12,        // a tapped object (not a balloon) being removed
    win = 13,             // the win dialog
    fail = 14,            // the fail dialog
    bubble = 15,          // a balloon generator attaching its balloon
    spring = 16,          // a spring stretching back
    Switch = 17,          // a switch being triggered
    Catapult = 18,        // a catapult launching a body
    glass = 19,           // a glass pane shattering
};

constexpr int kSoundCount = 20;

// The value's name ("boom", "Switch"); "" for a value outside the enumeration.
const char* soundName(Sound sound);

}  // namespace douse
