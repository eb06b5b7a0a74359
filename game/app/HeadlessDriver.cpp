/*
 * Steps the engine through a fixed number of frames without waiting for real time. Each pass puts
 * the input in, runs the frame, moves the epoch clock by the same step and then writes the
 * screenshots that are due.
 */
#include "game/app/HeadlessDriver.h"

#include <algorithm>
#include <climits>
#include <iostream>

#include "engine/input/Input.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "game/app/FrameStats.h"
#include "game/app/ScriptPlayer.h"
#include "game/tools/SolutionPlayback.h"

namespace douse {

HeadlessDriver::HeadlessDriver(Engine& engine, RenderBackend* backend, const LaunchOptions& options,
                               ScriptPlayer& player, SolutionPlayback* solution, std::function<bool()> stopRequested)
    : engine_(engine), backend_(backend), options_(options), player_(player), solution_(solution),
      stopRequested_(std::move(stopRequested)), shots_(options.screenshots) {
    // The order by frame lets takeScreenshots() go through the list once with nextShot_ and never
    // look back.
    std::stable_sort(shots_.begin(), shots_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
}

void HeadlessDriver::run() {
    const int64_t frames = options_.frames.value_or(kDefaultFrames);
    FrameStats stats;
    // Asked before each frame, so a stop request can end the run before the first one.
    for (int64_t done = 0; done < frames && !stopRequested_(); ++done) {
        Input::beginFrame();
        player_.beforeFrame(done);
        if (solution_) solution_->beforeFrame();
        engine_.frame(kFrameSeconds);
        if (solution_) solution_->afterFrame();
        EpochClock::advance(kFrameSeconds);
        // Counts finished frames: a shot for frame 1 follows the first pass, as does one for frame
        // 0.
        takeScreenshots(done + 1);
        stats.countFrame();
    }
    takeScreenshots(INT64_MAX);  // past the last frame: the last frame drawn
    if (options_.frameStats) stats.print(RenderSystem::instance(), std::cout);
}

void HeadlessDriver::takeScreenshots(int64_t framesDone) {
    while (nextShot_ < shots_.size() && shots_[nextShot_].frame <= framesDone) {
        const auto& shot = shots_[nextShot_++];
        // A failed shot, or one with no backend, is logged and passed over; the run goes on.
        if (!backend_ || !backend_->saveScreenshot(shot.path)) Log::error("screenshot \"" + shot.path + "\" could not be written");
    }
}

}  // namespace douse
