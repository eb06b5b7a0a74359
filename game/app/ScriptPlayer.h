#pragma once
#include <cstdint>
#include <optional>

#include "engine/math/Vec2.h"
#include "game/app/DriverScript.h"

namespace douse {

class Runtime;
class RunRecorder;

// Feeds a driver script into the game frame by frame, as a player would: pointer edges at
// reference-screen points, taps on objects (pressed on their frame, released on the next), the
// back key, trips to the background, clock steps and screen sizes. The headless driver and the
// window (--script, --replay) both play scripts through it. A recorder, when given, is told of
// the background, clock and screen events (pointer and key events it sees through Input).
class ScriptPlayer {
public:
    ScriptPlayer(Runtime& runtime, DriverScript script, RunRecorder* recorder = nullptr);

    // Before frame `frame` (from 0): releases a pending tap, then applies every event due.
    void beforeFrame(int64_t frame);
    bool finished() const { return next_ >= script_.actions.size() && !pendingRelease_; }

private:
    void apply(const ScriptAction& a);
    void tapObject(const ScriptAction& a);

    Runtime& runtime_;
    DriverScript script_;
    RunRecorder* recorder_;
    size_t next_ = 0;
    std::optional<Vec2> pendingRelease_;
};

// The game going to the background for `seconds` and coming back, in one step before a frame.
void spendTimeInBackground(Runtime& runtime, double seconds);

}  // namespace douse
