#include "game/app/WindowedRun.h"

#include <SDL.h>

#include <iostream>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "game/app/FrameStats.h"
#include "game/app/HeadlessDriver.h"
#include "game/app/RunRecorder.h"
#include "game/app/ScriptPlayer.h"
#include "game/tools/SolutionPlayback.h"

namespace douse {
namespace {

constexpr double kClockDrift = 1.0;  // seconds behind the real clock before it is stepped

// Where the game's clock should be: where it started, plus the real time since and every step
// the game took on purpose (a script's clock events, trips to the background).
struct ClockTrack {
    double start = EpochClock::nowSeconds();
    double realStart = EpochClock::systemNowSeconds();
    double realNow() const { return start + (EpochClock::systemNowSeconds() - realStart); }
};

ClockTrack& clockTrack() {
    static ClockTrack track;
    return track;
}

}  // namespace

int64_t WindowedRun::run() {
    clockTrack() = ClockTrack{};
    if (recorder) Input::setFeedListener([this](Input::Feed feed, Vec2 screen) { return recorder->input(feed, screen); });
    window.setInputEnabled(!replaying);
    RenderSystem* render = RenderSystem::instance();
    if (render) render->setSkipsUnchangedFrames(true);
    FramePacer pacer(false);  // fixed frames: paced by sleeping, whatever the display's rate
    FrameStats stats;
    int64_t done = 0;
    for (; !window.quitRequested() && !(stopRequested && stopRequested()) && (!frames || done < *frames); ++done) {
        if (recorder) recorder->beginFrame(done);
        Input::beginFrame();
        if (player) player->beforeFrame(done);
        window.pumpEvents();
        if (window.takeRedrawRequest() && render) render->invalidate();
        if (!replaying && window.inBackground()) waitInBackground();
        keepScreenSize();
        if (!replaying) keepClockWithRealTime();
        if (solution) solution->beforeFrame();
        pacer.waitForNextFrame();
        engine.frame(HeadlessDriver::kFrameSeconds);
        if (solution) solution->afterFrame();
        EpochClock::advance(HeadlessDriver::kFrameSeconds);
        stats.countFrame();
        if (render && !render->drewLastFrame()) pacer.idleUntilNextFrame();
    }
    Input::setFeedListener(nullptr);
    if (frameStats) stats.print(render, std::cout);
    if (recorder) recorder->finish(done);
    return done;
}

// No frame runs in the background; on return the time spent there is one step, as the
// driver's "background" event takes it.
void WindowedRun::waitInBackground() {
    const double left = EpochClock::systemNowSeconds();
    window.setInputEnabled(false);
    while (window.inBackground() && !window.quitRequested() && !(stopRequested && stopRequested())) {
        SDL_WaitEventTimeout(nullptr, 100);
        window.pumpEvents();
    }
    window.setInputEnabled(true);
    const double seconds = std::max(0.0, EpochClock::systemNowSeconds() - left);
    if (recorder) recorder->background(seconds);
    spendTimeInBackground(engine.runtime(), seconds);
}

void WindowedRun::keepScreenSize() {
    const int w = Screen::outputWidth(), h = Screen::outputHeight();
    if (w == AppInfo::screenWidth() && h == AppInfo::screenHeight()) return;
    if (recorder) recorder->screen(w, h);
    AppInfo::setScreenSize(w, h);
}

void WindowedRun::keepClockWithRealTime() {
    const double behind = clockTrack().realNow() - EpochClock::nowSeconds();
    if (behind < kClockDrift) return;
    if (recorder) recorder->clock(behind);
    EpochClock::advance(behind);
}

}  // namespace douse
