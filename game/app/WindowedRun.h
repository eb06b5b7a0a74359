#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace douse {

class Engine;
class RunRecorder;
class ScriptPlayer;
class SolutionPlayback;
class Window;

// The game in its window. Every frame is a fixed 1/60 s of game time, paced at 60 a second, so
// a windowed run is as repeatable as a headless one and its recording replays frame for frame.
// The epoch clock starts at the real time (or --clock), moves with the frames and is stepped
// forward whenever it falls a second behind the real clock (slow frames, a suspended machine);
// while the window is in the background no frame runs, and the time spent there is one trip to
// the background on return, as on a phone. With a recorder, all of it is recorded. A frame that
// looks exactly like the one on screen is neither drawn nor presented, and the loop then sleeps
// until the next frame is due (or input comes).
struct WindowedRun {
    Engine& engine;
    Window& window;
    std::optional<int64_t> frames;      // stop after this many
    ScriptPlayer* player = nullptr;     // a script or a replay to play
    SolutionPlayback* solution = nullptr;
    RunRecorder* recorder = nullptr;
    bool replaying = false;             // the window's own input and background are ignored
    std::function<bool()> stopRequested;
    bool frameStats = false;            // --frame-stats: print the frames run, drawn and idle at the end

    // Runs until the window closes, the frames are done or a stop is asked; the frames run.
    int64_t run();

private:
    void waitInBackground();
    void keepScreenSize();
    void keepClockWithRealTime();
};

}  // namespace douse
