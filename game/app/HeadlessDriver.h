#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/app/LaunchOptions.h"

namespace douse {

class Engine;
class RenderBackend;
class ScriptPlayer;
class SolutionPlayback;

// The headless frame loop: fixed 1/60 s frames as fast as the machine allows, input from a
// script, the epoch clock advanced by each frame, screenshots after the frames asked for. The
// same inputs give the same result, frame for frame.
class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int64_t kDefaultFrames = 600;

    HeadlessDriver(Engine& engine, RenderBackend* backend, const LaunchOptions& options, ScriptPlayer& player,
                   SolutionPlayback* solution, std::function<bool()> stopRequested);
    void run();

private:
    void takeScreenshots(int64_t framesDone);

    Engine& engine_;
    RenderBackend* backend_;
    const LaunchOptions& options_;
    ScriptPlayer& player_;
    SolutionPlayback* solution_;
    std::function<bool()> stopRequested_;
    std::vector<ScreenshotRequest> shots_;
    size_t nextShot_ = 0;
};

}  // namespace douse
