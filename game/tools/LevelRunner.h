#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/app/DriverScript.h"
#include "game/hints/HintBean.h"

namespace douse {

class Engine;
class LevelInput;

// How one headless attempt at a level ended.
struct LevelRunResult {
    bool loaded = false;
    bool won = false;          // the fuse was put out by water
    bool exploded = false;
    bool retryShown = false;   // a lost position was confirmed (the retry countdown)
    int stars = 0;
    float timeUsed = 0;        // seconds of fuse burnt at the outcome
    float levelTime = 0;       // scaled seconds from the load to the outcome (or the end)
    int taps = 0;              // recorded taps performed
    std::string problem;       // why a recorded tap (or a script line) could not be performed
    std::vector<HintBean> recorded;  // script runs: the taps the level's recorder took
};

// Plays a level scene in an engine without a window until the man is doused or explodes, the
// retry countdown shows, or the fuse plus `graceSeconds` has run out. Frames are 1/60 s and
// counted from the load, as in `douse --headless --scene NAME`.
class LevelRunner {
public:
    static constexpr float kGraceSeconds = 4.0f;
    explicit LevelRunner(Engine& engine) : engine_(engine) {}

    // Plays the recording's taps through a SolutionFeeder (each in the first frame after the
    // level clock reached its time).
    LevelRunResult run(const std::string& scene, const std::vector<HintBean>& steps,
                       float graceSeconds = kGraceSeconds);
    // Feeds a driver script's pointer events (press, move, release, tap, tapObject, key) with
    // the recorder on; `recorded` holds the taps the recorder took. The recorder's log lines
    // are written only with `logRecorder` (a take for --hint-from-log); the checks keep quiet.
    enum class RecorderLines { Quiet, Logged };
    LevelRunResult runScript(const std::string& scene, const DriverScript& script,
                             float graceSeconds = kGraceSeconds, RecorderLines lines = RecorderLines::Quiet);

    // Plays any input. The run lasts until the outcome, or until `lastInputSeconds` (level
    // time) and the fuse have both run out, plus `graceSeconds`.
    LevelRunResult runInput(const std::string& scene, LevelInput& input, float lastInputSeconds,
                            float graceSeconds = kGraceSeconds);

    // Scaled seconds of level time played by every run so far.
    double simulatedSeconds() const { return simulated_; }

private:
    // Reads what the frame did, after the feeder's own afterFrame().
    using Settle = std::function<void(LevelRunResult&)>;
    LevelRunResult loop(const std::string& scene, float endTime, float graceSeconds, LevelInput& input,
                        const Settle& settle);

    Engine& engine_;
    double simulated_ = 0;
};

}  // namespace douse
