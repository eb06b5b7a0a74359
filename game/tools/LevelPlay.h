#pragma once
#include <string>
#include <vector>

#include "game/app/DriverScript.h"
#include "game/hints/HintBean.h"

namespace douse {

// One thing a player does in a level: a tap on a piece, a drag, or a script's own pointer
// events. Pieces are named by their place in the level's lists (the tappable objects, the
// balloon generators and the movable objects, each in the hint player's order), so a play can
// be changed (shifted, reordered, cut) without knowing the scene.
struct Gesture {
    enum class Kind {
        Tap,         // the tappable piece `piece`
        TapBalloon,  // the balloon that generator `piece` has made
        TapObject,   // the object at `path` (a script tap on something not in the tappable list)
        Drag,        // the movable piece `piece`, dragged to `along` (0 start .. 1 end) of its track
        Events,      // a script's press, moves and release; their frames count from `frame`
        Key,         // the back key
    };
    static constexpr int kDragFrames = 12;  // a made-up drag moves for a fifth of a second

    Kind kind = Kind::Tap;
    int frame = 0;  // when it starts, in frames from the load of the level
    int piece = -1;
    float along = 0;
    std::string path;
    std::vector<ScriptAction> events;

    // Frames from its first event to its last.
    int length() const;
    // A tap removes a piece and lights the fuse; drags and keys do not.
    bool isTap() const { return kind == Kind::Tap || kind == Kind::TapBalloon || kind == Kind::TapObject; }
    // "tap 2" or "drag 1": the piece in the level's lists, for reports.
    std::string describe() const;
};

// A way to play a level: its gestures in the order they start.
struct LevelPlay {
    std::vector<Gesture> gestures;

    // A recording's taps, each in the first frame after the level clock reached its time.
    static LevelPlay fromRecording(const std::vector<HintBean>& steps);
    // A script's events: each press to its release is one gesture, a tapObject on a tappable
    // object a tap on that piece. The level must be loaded (to find the pieces).
    static LevelPlay fromScript(const DriverScript& script);

    // Copies changed one way. Frames never go below 0; gestures stay in the order they start.
    LevelPlay shifted(int frames) const;
    LevelPlay shiftedOne(size_t index, int frames) const;
    LevelPlay delayedAfter(size_t index, int frames) const;  // every gesture after `index`
    LevelPlay without(size_t index) const;
    LevelPlay swapped(size_t a, size_t b) const;  // the two trade their moments
    LevelPlay with(const Gesture& extra) const;

    int tapCount() const;
    int dragCount() const;
    // Index of the first tap (which lights the fuse); gestures.size() when there is none.
    size_t firstTap() const;
    // Level seconds at which the last gesture ends.
    float lastInputSeconds() const;
};

}  // namespace douse
