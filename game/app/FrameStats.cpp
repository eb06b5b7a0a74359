/*
 * Measures a run by difference: the constructor reads the clocks and the renderer's running
 * totals, and print() subtracts those from fresh readings. Work done before construction is thus
 * left out, so the object should be made just before the first frame.
 */
#include "game/app/FrameStats.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ostream>

#include "engine/render/RenderSystem.h"

namespace douse {
namespace {

// Read from the steady clock, so that setting the system time during a run cannot distort the
// result.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// User and kernel time together, in seconds, for the whole process or the calling thread as who
// says.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

// FrameStats lives on the main thread: RUSAGE_THREAD there is the main thread's time.
FrameStats::FrameStats()
    : wallAtStart_(wallSeconds()), cpuAtStart_(cpuSeconds(RUSAGE_SELF)), mainCpuAtStart_(cpuSeconds(RUSAGE_THREAD)) {
    if (const RenderSystem* render = RenderSystem::instance()) {
        drawnAtStart_ = render->framesDrawn();
        damagedAtStart_ = render->damagedShare();
    }
}

void FrameStats::print(const RenderSystem* render, std::ostream& out) const {
    // Without a renderer nothing counts as drawn, and every frame is reported idle.
    const int64_t drawn = render ? render->framesDrawn() - drawnAtStart_ : 0;
    const int64_t idle = frames_ - drawn;
    const double wall = wallSeconds() - wallAtStart_;
    // Sums all threads, so the share can pass 100 %: 3 s of processor time in 2 s is 150 %.
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpuAtStart_;
    const double mainCpu = cpuSeconds(RUSAGE_THREAD) - mainCpuAtStart_;
    // A sum of shares over the drawn frames: 0.6 over 3 frames prints as 20 %.
    const double damaged = render ? render->damagedShare() - damagedAtStart_ : 0;
    char line[320];
    std::snprintf(line, sizeof line,
                  "frames: %lld run, %lld drawn, %lld idle (%.1f %%); CPU %.1f %% of a core over %.1f s (main thread %.1f %%); "
                  "drawn frames redrew %.1f %% of the screen\n",
                  static_cast<long long>(frames_), static_cast<long long>(drawn), static_cast<long long>(idle),
                  frames_ > 0 ? 100.0 * static_cast<double>(idle) / static_cast<double>(frames_) : 0.0,
                  wall > 0 ? 100.0 * cpu / wall : 0.0, wall, wall > 0 ? 100.0 * mainCpu / wall : 0.0,
                  drawn > 0 ? 100.0 * damaged / static_cast<double>(drawn) : 0.0);
    out << line;
}

}  // namespace douse
