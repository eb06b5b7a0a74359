#pragma once
#include <cstdint>

namespace douse {

// What the level's hint button offers, and what a tap on it does.
enum class HintStatus : int32_t {
    free = 0,   // early levels: a hint costs nothing
    stock = 1,  // a hint costs one from the stock
    video = 2,  // the stock is empty: a rewarded video pays for one hint
    skip = 3,   // a hint was taken for this level: the button skips it instead
};

// What the button needs to know to decide.
struct HintButtonFacts {
    int sameLevelCount = 0;  // starts of this level in a row, minus one
    bool hintUsed = false;   // a hint was taken for the level being replayed
    int levelsPassed = 0;
    int hintFreeLevel = 0;   // below this many passed levels hints are free
    int stock = 0;
};

// The first rule that holds: skip, free, video, stock.
HintStatus hintStatusFor(const HintButtonFacts& facts);

// How the button draws attention to itself when the player keeps trying the same level.
enum class HintAttention { none, hand, shake };

// From the third start in a row, outside a playback and the skip state: the pointing hand for
// players with at most handLevelMax levels passed, the shake for the others.
HintAttention hintAttentionFor(int sameLevelCount, bool playbackRunning, HintStatus status, int levelsPassed,
                               int handLevelMax);

const char* hintStatusName(HintStatus status);      // "free", "stock", "video", "skip"
const char* hintAttentionName(HintAttention attention);  // "none", "hand", "shake"

}  // namespace douse
