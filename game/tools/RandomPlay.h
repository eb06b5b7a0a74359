#pragma once
#include <cstdint>
#include <string>

#include "game/tools/LevelPlay.h"

namespace douse {

// The pieces a player can act on in a level: its lists, counted as the hint player counts them.
struct LevelPieces {
    int tappable = 0;
    int generators = 0;  // each may make a balloon to tap
    int movable = 0;
};

// A player who does not think: a random subset of the pieces (each taken with even odds, at
// least one), in random order, at random moments within `windowFrames` of the load. A
// tappable piece is tapped, a generator's balloon tapped if it has been made by then, a
// movable piece dragged to a random point of its track (a drag too short to move it removes
// it, as the drag rules say). The same level, try and window always give the same play.
LevelPlay randomPlay(const LevelPieces& pieces, const std::string& scene, int tryIndex, int windowFrames);

// A small, fast generator with a fixed sequence on every machine (splitmix64).
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Uniform in [0, n) (n > 0) and in [0, 1).
    int below(int n);
    double unit();

private:
    uint64_t state_;
};

}  // namespace douse
