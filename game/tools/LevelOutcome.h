#pragma once

namespace douse {

// Where the level scene now loaded stands: the man doused or exploded, or the retry countdown
// up (a lost position confirmed). All false while it is still being played.
struct LevelOutcome {
    bool won = false;
    bool exploded = false;
    bool retryShown = false;

    bool decided() const { return won || exploded || retryShown; }
    static LevelOutcome current();
};

}  // namespace douse
