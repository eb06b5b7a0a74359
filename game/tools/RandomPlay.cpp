/*
 * Makes up a random play that can be repeated from the scene name, the try number, the pieces and
 * the window. About half of the possible gestures are kept, shuffled and given rising frames. All
 * choices come from one SeededRandom in a fixed order, so an added or moved draw changes the plays
 * that existing try numbers stand for.
 */
#include "game/tools/RandomPlay.h"

#include <algorithm>
#include <vector>

namespace douse {
namespace {

// FNV-1a: the level's own seed, the same in every process.
uint64_t hashName(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

// SplitMix64: the state only steps by a constant, and the mixing is done on a copy. Unsigned
// wraparound is part of the method.
uint64_t SeededRandom::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1; n must be above 0, as the remainder is undefined for 0.
int SeededRandom::below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

// Keeps 53 bits, as many as a double holds exactly, so the result can be 0 but never rounds up to
// 1.
double SeededRandom::unit() { return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53); }

LevelPlay randomPlay(const LevelPieces& pieces, const std::string& scene, int tryIndex, int windowFrames) {
    // The + 1 keeps try 0 from cancelling the multiplier.
    SeededRandom random(hashName(scene) ^ (0x632BE59BD9B4E019ull * static_cast<uint64_t>(tryIndex + 1)));
    std::vector<Gesture> all;
    auto add = [&](Gesture::Kind kind, int count) {
        for (int i = 0; i < count; ++i) {
            Gesture g;
            g.kind = kind;
            g.piece = i;
            all.push_back(g);
        }
    };
    add(Gesture::Kind::Tap, pieces.tappable);
    add(Gesture::Kind::TapBalloon, pieces.generators);
    add(Gesture::Kind::Drag, pieces.movable);
    LevelPlay play;
    if (all.empty()) return play;

    for (Gesture& g : all)
        if (random.unit() < 0.5) play.gestures.push_back(g);
    // A play that lost every coin toss still gets one gesture.
    if (play.gestures.empty()) play.gestures.push_back(all[random.below(static_cast<int>(all.size()))]);
    for (size_t i = play.gestures.size(); i > 1; --i)
        std::swap(play.gestures[i - 1], play.gestures[random.below(static_cast<int>(i))]);

    std::vector<int> moments;
    for (size_t i = 0; i < play.gestures.size(); ++i) moments.push_back(random.below(std::max(windowFrames, 1)));
    // Only the frames are sorted, so the gestures keep their shuffled order while their times
    // rise, as PlayFeeder needs: it looks no further than the next gesture.
    std::sort(moments.begin(), moments.end());
    for (size_t i = 0; i < play.gestures.size(); ++i) {
        play.gestures[i].frame = moments[i];
        if (play.gestures[i].kind == Gesture::Kind::Drag) play.gestures[i].along = static_cast<float>(random.unit());
    }
    return play;
}

}  // namespace douse
