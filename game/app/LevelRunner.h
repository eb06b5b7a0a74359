#pragma once
#include <string>
#include <vector>

#include "game/hints/HintBean.h"

namespace douse {

class Engine;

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
    std::string problem;       // why a recorded tap could not be performed, if one could not
};

// Plays a level scene in an engine without a window, tapping each recorded object on screen
// when the level clock reaches its time, until the man is doused or explodes, the retry
// countdown shows, or the fuse plus `graceSeconds` has run out.
class LevelRunner {
public:
    static constexpr float kGraceSeconds = 4.0f;
    explicit LevelRunner(Engine& engine) : engine_(engine) {}
    LevelRunResult run(const std::string& scene, const std::vector<HintBean>& steps,
                       float graceSeconds = kGraceSeconds);

private:
    Engine& engine_;
};

}  // namespace douse
